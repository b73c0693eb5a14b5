#include "drivers/onormxml/ui/sheet_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {OnrmXmlSheetMsg::Caption, "Export ÖNORM A2063"},
    {OnrmXmlSheetMsg::FilePage, "Datei"},
    {OnrmXmlSheetMsg::TextPage, "Text"},
    {OnrmXmlSheetMsg::FurtherPage, "Weiteres"},
    {OnrmXmlSheetMsg::FileName, "&Dateiname:"},
    {OnrmXmlSheetMsg::Browse, "Aus&wählen"},
    {OnrmXmlSheetMsg::BrowseCaption, "ÖNORM A2063-Datei zum Export auswählen"},
    {OnrmXmlSheetMsg::FileFilter, "ÖNORM A2063-Dateien (*.onlv)|*.onlv|Alle Dateien (*.*)|*.*||"},
    {OnrmXmlSheetMsg::Edition, "&Version:"},
    {OnrmXmlSheetMsg::LvKind, "LV-&Art:"},
    {OnrmXmlSheetMsg::LvCode, "LV-&Code:"},
    {OnrmXmlSheetMsg::Project, "Vor&haben:"},
    {OnrmXmlSheetMsg::LvLabel, "LV-&Bezeichnung:"},
    {OnrmXmlSheetMsg::Currency, "Währungs-&Kz:"},
    {OnrmXmlSheetMsg::ReduceBlanks, "&mehrfache Leerzeichen auf ein einzelnes reduzieren"},
    {OnrmXmlSheetMsg::Protocol, "Protokoll-Datei"},
    {OnrmXmlSheetMsg::ProtocolExtension, "Datei&typ:"},
    {OnrmXmlSheetMsg::ShowProtocol, "direkt &einsehen"},
});
// clang-format on

}  // namespace
