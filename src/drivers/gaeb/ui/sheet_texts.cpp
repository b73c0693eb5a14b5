#include "drivers/gaeb/ui/sheet_texts.h"

namespace {

using namespace GaebSheetMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {FilePage, "Datei"},
    {Browse, "Aus&wählen"},
    {BrowseCaption, "GAEB-Datei zum Export auswählen"},
    {DataKind, "Daten&art:"},
    {LvName, "LV-&Name:"},
    {LvLabel, "LV-&Bezeichnung:"},
    {TextVersion, "Textfassung"},
    {FirstLines, "&Ersten"},
    {AreShortText, "Zeilen Kurztext, Rest Langtext"},
    {ShortTextInLongText, "Kurztext &zusätzlich in Langtext abstellen"},
    {Currency, "Währung"},
    {CurrencyName, "ku&rz:"},
    {CurrencyLabel, "&lang:"},
    {TextTooLong, "Bitte geben Sie nicht mehr als %d Zeichen ein."},

    {OzPage, "Ordnungszahlen"},
    {Options, "Optionen"},
    {FillWithZeros, "&Ordnungszahlen mit Nullen auffüllen"},
    {ScannedOzAsForeignOz, "Original-OZ als &Fremd-OZ abstellen"},
    {OmittedLevelsAllowed, "&Ausgelassene Hierarchiestufen erlauben"},
    {AlphanumericOzAllowed, "Alp&hanummerische Ordnungszahlen erlauben"},

    {TextPage, "Text"},
    {FurtherPage, "Weiteres"},
    {Protocol, "Protokoll-Datei"},
    {ProtocolExtension, "Datei&typ:"},
    {ShowProtocol, "direkt &einsehen"},
});
// clang-format on

}  // namespace
