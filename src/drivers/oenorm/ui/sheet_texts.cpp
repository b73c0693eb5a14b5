#include "drivers/oenorm/ui/sheet_texts.h"

namespace {

using namespace OenormSheetMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Caption, "Export ÖNORM B2062/2063"},
    {MainPage, "   Allgemein   "},
    {FileName, "&Dateiname:"},
    {Choose, "Aus&wählen"},
    {Norm, "&Norm"},
    {B2062, "ÖNORM B 206&2"},
    {B2063, "ÖNORM B 206&3"},
    {TextVersion, "&Textfassung"},
    {ShortTextInLongText, "&Kurztext (Positionsstichwort) zusätzlich in Positionstext abstellen"},
    {Wrapping, "Textumbru&ch"},
    {ReduceBlanks, "L&eerzeichen auf eins reduzieren"},
    {Wrap, "&Umbruch des Textes"},
    {JoinShortText, "Zeilen &verbinden beim Kurztext"},
    {JoinLongText, "Zeilen verbinden &beim Langtext"},
    {SharesPage, "EP Aufgliederung"},
    {Designation, "Bezeichnung für ÖNORM:"},
    {LvShares, "EP Anteil aus dem LV:"},
    {NormShares, "wird zu ÖNORM EP-Anteil:"},
    {LvShare, "EP %d:"},
});
// clang-format on

}  // namespace
