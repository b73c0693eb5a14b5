#include "workbench/ui/goto/goto_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {GotoUi::Caption, "Gehe zu"},
    {GotoUi::Element, "Element:"},
    {GotoUi::Page, "Seite"},
    {GotoUi::PageNumber, "Seitenzahl:"},
    {GotoUi::Next, "&Nächste"},
    {GotoUi::Previous, "&Vorherige"},
    {GotoUi::GoTo, "Gehe zu"},
    {GotoUi::Back, "Zurück"},
    {GotoUi::Close, "&Schliessen"},
    {GotoUi::PageNotFound, "Die Seite konnte nicht gefunden werden"},
});
// clang-format on

}  // namespace
