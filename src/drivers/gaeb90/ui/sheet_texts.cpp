#include "drivers/gaeb90/ui/sheet_texts.h"

namespace {

using namespace Gaeb90SheetMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {GaebSheetMsg::Caption, "Export GAEB90"},
    {GaebSheetMsg::FileName, "Datei&name:"},
    {GaebSheetMsg::FileFilter, "Gaeb-Datei (*.d8*)|*.d8?|alle Dateien (*.*)|*.*||"},
    {GaebSheetMsg::ShortTextOnly, "Nur K&urztext ( ZA 25 )"},
    {GaebSheetMsg::LongTextOnly, "Nur Lang&text ( ZA 26 )"},
    {GaebSheetMsg::IndexAllowed, "&Unterpositionen erlauben"},
    {GaebSheetMsg::LongIndexAllowed, "&Mehrstellige Unterpositionen erlauben"},
    {GaebSheetMsg::ReduceBlanks, "L&eerzeichen auf eins reduzieren"},

    {Include, "Mit ausgeben"},
    {RemarksWanted, "Vertragliche Regelungen (&Vorbemerkungen)"},
    {NotesWanted, "Hinweistext ( ZA 2&0 )"},
    {OzMask, "O&Z-Maske"},
    {LongOz, "Erweiterung auf max. 14 Stellen für Spezial-Anwendungen (ZA&77) "},

    {Limits, "Te&xtbegrenzungen"},
    {ShortTextWidth, "Zeilenlänge &Kurztext:"},
    {LongTextWidth, "Zeilenlänge &Langtext:"},
    {RemarkWidth, "Zeilenlänge Vertr.&Regel."},
    {LineLimit, "max. &Zeilen pro Position:"},
    {Wrapping, "Textumbru&ch"},
    {Wrap, "&Umbruch des Textes"},
    {JoinShortTextLines, "Zeilen &verbinden beim Kurztext"},
    {JoinLongTextLines, "Zeilen verbinden &beim Langtext"},

    {InfoPage, "Info Felder"},
    {Lv, "&Leistungsverzeichnis (ZA 0&1)"},
    {Description, "&Bezeichnung"},
    {LvDate, "&Datum"},
    {Project, "Projekt (ZA 0&2)"},
    {Client, "Auftraggeber (ZA 0&3)"},
    {Bidder, "Auftragnehmer/Bieter (ZA 0&4)"},
    {Calendar, "Kalender"},
});
// clang-format on

}  // namespace
