#include "drivers/gaebxml/ui/sheet_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {GaebSheetMsg::Caption, "Export GAEB DA XML"},
    {GaebSheetMsg::FileName, "&Dateiname:"},
    {GaebSheetMsg::FileFilter, "GAEB-Dateien (*.d8*;*.x8*;*.x9*)|*.d8?;*.x8?;*.x9?|Alle Dateien (*.*)|*.*||"},
    {GaebSheetMsg::ShortTextOnly, "Nur K&urztext"},
    {GaebSheetMsg::LongTextOnly, "Nur Lang&text"},
    {GaebSheetMsg::IndexAllowed, "&Unterpositionen erlaubt"},
    {GaebSheetMsg::LongIndexAllowed, "&Mehrstellige Unterpositionen erlauben (bis zu 3 Stellen)"},
    {GaebSheetMsg::ReduceBlanks, "&mehrfache Leerzeichen auf ein einzelnes reduzieren"},
    {GaebXmlSheetMsg::Version, "GAEB-&Version:"},
});
// clang-format on

}  // namespace
