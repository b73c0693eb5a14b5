#include "workbench/ui/dbd/dbd_ui_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {DbdUi::Caption, "DBD-Eingabe"},
    {DbdUi::Oz, "&Ordnungszahl:"},
    {DbdUi::Quantity, "&Menge:"},
});
// clang-format on

}  // namespace
