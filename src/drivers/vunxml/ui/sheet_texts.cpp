#include "drivers/vunxml/ui/sheet_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {GaebSheetMsg::Caption, "Export XML"},
    {GaebSheetMsg::FileName, "Datei&name:"},
    {GaebSheetMsg::FileFilter, "XML-Dateien (*.xml)|*.xml|Alle Dateien (*.*)|*.*||"},
    {GaebSheetMsg::ReduceBlanks, "&mehrfache Leerzeichen auf ein einzelnes reduzieren"},
    {XmlSheetMsg::BrowseCaption, "XML-Datei zum Export auswählen"},
});
// clang-format on

}  // namespace
