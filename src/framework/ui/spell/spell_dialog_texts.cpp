#include "framework/ui/spell/spell_dialog_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {SpellUi::SheetCaption, "Rechtschreibprüfung"},
    {SpellUi::StartPage, "Rechtschreibung"},
    {SpellUi::FromStart, "ab &Dokumentbeginn"},
    {SpellUi::FromCursor, "ab &Cursorposition"},
    {SpellUi::IgnoreWithDigits, "&Wörter ignorieren, die Zahlen enthalten"},
    {SpellUi::IgnoreNumeralStart, "Wörter &ignorieren, die mit einer Zahl beginnen"},
    {SpellUi::DictPage, "Benutzerwörterbuch"},
    {SpellUi::ChooseFile, "H&inzufügen..."},
    {SpellUi::AddWord, "&Hinzufügen"},
    {SpellUi::ChangeWord, "&Ändern"},
    {SpellUi::DeleteWord, "L&öschen"},
    {SpellUi::InfoPage, "Konfiguration"},
    {SpellUi::German, "Deutsch"},
    {SpellUi::Other, "Andere"},
    {SpellUi::ChooseTitle, "Wörterbuch auswählen"},
    {SpellUi::ChooseFilter, "Wörterbücher (*.dic)|*.dic|alle Dateien (*.*)|*.*||"},
    {SpellUi::CorrectCaption, "Rechtschreibkorrektur"},
    {SpellUi::ReplaceBy, "Ersetzen durch"},
    {SpellUi::DontShowAgain, "&nicht mehr anzeigen"},
    {SpellUi::ReplaceAlways, "&immer ersetzen"},
    {SpellUi::Add, "&Hinzufügen"},
    {SpellUi::Replace, "E&rsetzen"},
    {SpellUi::Skip, "&Weiter"},
    {SpellUi::Cancel, "Abbrechen"},
    {SpellUi::UnknownWord, "Nicht im Wörterbuch:"},
    {SpellUi::Dictionary, "Wörterbuch:"},
    {SpellUi::Word, "Wort:"},
    {SpellUi::Language, "Sprache:"},
    {SpellUi::Vendor, "Hersteller:"},
    {SpellUi::Version, "Version:"},
    {SpellUi::MainDictionary, "Hauptwörterbuch:"},
    {SpellUi::Engine, "Rechtschreibprüfung:"},
    {SpellUi::StartGroup, "Beginn"},
    {SpellUi::OptionsGroup, "Optionen"},
});
// clang-format on

}  // namespace
