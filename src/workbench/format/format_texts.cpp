/*
 * Ties the German wording to the ids of Msg, through a static object that is built on AppTexts()
 * during static initialisation.
 */
#include "workbench/format/format_texts.h"

namespace {

// Placeholders must fit the arguments that callers pass, such as the name for %s. AddKindEntry
// passes no limit, so the 10 in TooManyKindTexts is fixed wording that has to follow kKindEntries.
const TextTable kTexts(
    AppTexts(),
    {
        {Msg::RequiredFieldMissing,
         "Sie haben nicht alle notwendigen Felder eingeben.\nBitte ergänzen Sie die fehlenden Eingaben!"},
        {Msg::OverwriteFormat, "Das Format \"%s\" ist bereits vorhanden!\nWollen Sie es überschreiben?"},
        {Msg::DeleteFormat, "Wollen Sie das Format \"%s\" löschen?"},
        {Msg::SaveModifiedFormat, "Das Format \"%s\" wurde geändert.\nSollen die Änderungen gespeichert werden?"},
        {Msg::TooManyIgnoreTexts, "Es können nur höchstens %u Texte eingegeben werden!"},
        {Msg::ColumnsOutOfOrder, "Der Eingabewert \"von\" darf nicht größer sein als \"bis\"!"},
        {Msg::ColumnTooHigh, "Die Spaltennummern dürfen nicht größer sein als %d!"},
        {Msg::TooManyKindTexts, "Maximal 10 Texte möglich!"},
        {Msg::ChooseKindText, "Bitte Positiontext aus der Liste wählen!"},
        {Msg::KindTextExists, "Positiontext schon vorhanden!"},
        {Msg::ChooseKind, "Bitte Positionsart wählen!"},
    });

}  // namespace
