#include "framework/spell/spell_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {SpellMsg::NoRegistryEntry, "Der Eintrag \"%s\" ist nicht in der Registry vorhanden."},
    {SpellMsg::NoEngineEntry,
     "Der Rechtschreib-DLL-Eintrag in der Registrierungsdatenbank kann nicht ausgelesen werden."},
    {SpellMsg::NoDictionaryEntry,
     "Der Hauptwörterbucheintrag kann nicht aus der Registrierungsdatenbank  ausgelesen werden."},
    {SpellMsg::CannotOpenEngine, "Die Rechtschreib-DLL '%s' kann nicht geöffnet werden."},
    {SpellMsg::CannotBindEngine, "Die Funktionen der Rechtschreib-DLL können nicht geöffnet werden."},
    {SpellMsg::CannotEndSession, "Die Rechtschreib-Sitzung kann nicht ordnungsgemäß beendet werden."},
    {SpellMsg::CannotStartSession, "Die Rechtschreibsitzung kann nicht gestartet werden."},
    {SpellMsg::CannotOpenMainDict, "Das Hauptwörterbuch '%s' kann nicht geöffnet werden."},
    {SpellMsg::CannotOpenUserDict, "Das Benutzerwörterbuch '%s' kann nicht geöffnet werden."},
    {SpellMsg::CannotCloseUserDict, "Das Benutzerwörterbuch '%s' kann nicht geschlossen werden."},
    {SpellMsg::CannotAddWord, "Das Benutzerwörterbuch kann nicht um den neuen Eintrag '%s' erweitert werden."},
    {SpellMsg::CannotDeleteWord, "Der Eintrag '%s' kann nicht aus dem Benutzerwörterbuch gelöscht werden."},
    {SpellMsg::AddReplacement,
     "Das Feld \"Ersetzen\" enthält ein Wort, welches weder im Haupt-, noch im geöffneten Benutzerwörterbuch zu "
     "finden ist.\n Soll das Wort in das Benutzerwörterbuch übernommen werden?"},
    {SpellMsg::CreateDictionary, "Wörterbuchdatei ist nicht vorhanden! \nSoll sie angelegt werden?"},
    {SpellMsg::DictionaryRegistered,
     "Wörterbuch ist in die Liste der verfügbaren Wörterbücher eingetragen worden."},
    {SpellMsg::StartWithoutDictionary,
     "Es ist kein Benutzerwörterbuch geöffnet worden!\nSoll die Prüfung trotzdem begonnen werden?"},
    {SpellMsg::CannotCountWords, "Die Anzahl der Einträge im Benutzerwörterbuch kann nicht ermittelt werden."},
});
// clang-format on

}  // namespace
