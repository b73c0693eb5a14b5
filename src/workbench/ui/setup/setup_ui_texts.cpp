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
    {SetupUi::OptionsCaption, "Optionen"},
    {SetupUi::FileTypesPage, "Dateitypen"},
    {SetupUi::FileTypesGroup, "VUN-Kavro mit folgenden &Dateitypen verknüpfen"},
    {SetupUi::FileTypeGroup, "Angaben zum Dateityp"},
    {SetupUi::OpenProgram, "Standard-Programm:"},
    {SetupUi::Description, "Beschreibung:"},
    {SetupUi::ContextMenuEntry, "&Eintrag \"Mit VUN-Kavro öffnen\" im Kontextmenü anzeigen"},
});
// clang-format on

}  // namespace
