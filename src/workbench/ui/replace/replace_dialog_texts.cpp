#include "workbench/ui/replace/replace_dialog_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {ReplaceUi::Caption, "Suchen und Ersetzen"},
    {ReplaceUi::SearchFor, "&Suchen nach:"},
    {ReplaceUi::ReplaceWith, "&Ersetzen durch:"},
    {ReplaceUi::Range, "Bereich"},
    {ReplaceUi::FromStart, "ab Dateianfang"},
    {ReplaceUi::FromScreen, "ab 1. Bildschirmzeile"},
    {ReplaceUi::ColumnFrom, "Spalten von:"},
    {ReplaceUi::ColumnTo, "bis:"},
    {ReplaceUi::RepeatLimit, "nur"},
    {ReplaceUi::RepeatUnit, "mal ersetzen"},
    {ReplaceUi::PageLimit, "auf"},
    {ReplaceUi::PageUnit, "Seiten ersetzen"},
    {ReplaceUi::Options, "Optionen"},
    {ReplaceUi::BlanksBefore, "nur Leerzeichen vor dem Suchtext"},
    {ReplaceUi::BlanksBehind, "nur Leerzeichen hinter dem Suchtext"},
    {ReplaceUi::CaseSensitive, "Groß- / Kleinschreibung beachten"},
    {ReplaceUi::Mask, "mit Variablen (reguläre Ausdrücke)"},
    {ReplaceUi::Start, "Starten"},
    {ReplaceUi::ShowPatterns, "&Muster >>"},
    {ReplaceUi::Patterns, "Muster&liste:"},
    {ReplaceUi::SavePattern, "S&peichern..."},
    {ReplaceUi::DeletePattern, "L&öschen"},
    {ReplaceUi::SaveCaption, "Muster speichern"},
    {ReplaceUi::SavePrompt, "Muster speichern unter:"},
    {ReplaceUi::ConfirmCaption, "Text ersetzen ?"},
    {ReplaceUi::Page, "Seite:"},
    {ReplaceUi::Line, "Zeile:"},
    {ReplaceUi::Count, "mal bereits ersetzt"},
    {ReplaceUi::Match, "Text"},
    {ReplaceUi::Replacement, "ersetzen durch"},
    {ReplaceUi::Yes, "&Ja"},
    {ReplaceUi::No, "&Nein"},
    {ReplaceUi::All, "&Alles"},
});
// clang-format on

}  // namespace
