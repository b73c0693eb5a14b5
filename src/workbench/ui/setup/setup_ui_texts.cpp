#include "workbench/ui/setup/setup_ui_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {SetupUi::TakeoverCaption, "Daten aus VUN-Scanning übernehmen"},
    {SetupUi::TakeoverFolder, "Verzeichnis der VUN-Scanning Installation:"},
    {SetupUi::Choose, "&Auswählen"},
    {SetupUi::TakeoverGroup, "Ü&bernahme folgender Daten"},
    {SetupUi::Formats, "&Formate"},
    {SetupUi::OverwriteFormats, "&vorhandene Formate überschreiben"},
    {SetupUi::Units, "&Einheitentabelle"},
    {SetupUi::Patterns, "E&rsetzungsmuster"},
});
// clang-format on

}  // namespace
