#include "drivers/gaeb2000/ui/sheet_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {GaebSheetMsg::Caption, "Export GAEB2000"},
    {GaebSheetMsg::FileName, "Datei&name:"},
    {GaebSheetMsg::FileFilter, "GAEB-Dateien (*.d8*;*.p8*;*.p9*)|*.d8?;*.p8?;*.p9?|Alle Dateien (*.*)|*.*||"},
    {GaebSheetMsg::ShortTextOnly, "Nur K&urztext"},
    {GaebSheetMsg::LongTextOnly, "Nur Lang&text"},
    {GaebSheetMsg::IndexAllowed, "&Unterpositionen erlaubt"},
    {GaebSheetMsg::LongIndexAllowed, "&Mehrstellige Unterpositionen erlauben"},
    {GaebSheetMsg::ReduceBlanks, "&mehrfache Leerzeichen auf ein einzelnes reduzieren"},
    {Gaeb2000SheetMsg::TextWithoutRtf, "Texte nicht in RTF ausgeben, sondern nur in ASCII"},
    {Gaeb2000SheetMsg::Extension, "Dateiendung"},
    {Gaeb2000SheetMsg::PInExtension, "\"p\" in &Dateiendung verwenden (p81-p88)"},
});
// clang-format on

}  // namespace
