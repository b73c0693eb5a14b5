#include "workbench/ui/layout/layout_dialog_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {OzIsolationUi::Caption, "Ordnungzahlen freistellen"},
    {OzIsolationUi::Shift, "Verschiebung"},
    {OzIsolationUi::ShiftBefore, "Text &um "},
    {OzIsolationUi::ShiftAfter, "Stellen nach rechts verschieben"},
    {OzIsolationUi::Pages, "Seite"},
    {OzIsolationUi::From, "&von"},
    {OzIsolationUi::To, "&bis"},
    {OzIsolationUi::Option, "Option"},
    {OzIsolationUi::AskAtEveryOz, "&Abfrage bei jeder Ordnungszahl"},
    {OzIsolationUi::Start, "Starten"},
});
// clang-format on

}  // namespace
