#include "export/ui/export_ui_texts.h"

namespace {

using namespace ExportUiMsg;

// clang-format off
const TextTable kTexts(AppTexts(), {
    {RunCaption, "Export"},
    {NumberingCaption, "Ordnungszahlen-Nummerierung"},
    {AssignTitle, "&Titel zuordnen"},
    {Renumber, "&Positionen neu nummerieren"},
    {StartValue, "Startwert:"},
    {Step, "Schrittweite:"},
    {StartNumbering, "Start"},
    {CloseNumbering, "&Schließen"},
    {CancelNumbering, "Abbrechen"},
    {CheckingOzs, "Die Ordnungszahlen werden geprüft..."},
    {SendingRecords, "Die Exportdatei wird geschrieben..."},
    {DriverBox, "Export-Treiber"},
    {ExportWithDriver, "E&xport (%s)...\tF9"},
    {NoProtocolYet, "Es ist noch keine Protokolldatei erstellt worden.\nSoll der Betrachter trotzdem gestartet werden?"},
    {ProtocolMissing, "Die Protokolldatei \"%s\" ist nicht vorhanden.\nSoll der Betrachter trotzdem gestartet werden?"},
    {ExportFileMissing, "Die Exportdatei \"%s\" ist nicht vorhanden.\nSoll der Betrachter trotzdem gestartet werden?"},

    {CorrectionCaption, "Bitte Ordnungszahl korrigieren"},
    {Oz, "&Ordnungszahl:"},
    {PageAndLine, "Seite %d, Zeile %d"},
    {TakeOver, "&Änderung ins LV übernehmen"},
    {Repeat, "Wiederholen"},
    {IgnoreOz, "Ordnungszahl &ignorieren"},
    {IgnorePosition, "&Gesamte Position ignorieren"},
    {GoBack, "&Zurück..."},

    {FormatCaption, "Ordnungszahlen-Format"},
    {DigitsPerLevel, "Stellen je Stufe"},
    {GroupLevels, "Gruppenstufen"},
    {PositionLevel, "Pos."},
    {IndexLevel, "U-Pos."},
    {OzMask, "OZ-Maske"},
    {Found, "Ermittelt"},
    {Preset, "&Vorgabe"},
    {HasIndex, "ermitteltes Format enthält &Unter-Positionen"},
    {Statistics, "LV-Statistik"},
    {Positions, "Anzahl Positionen"},
    {Inconsistencies, "Anzahl Unstimmigkeiten"},
    {Outliers, "&Ausreißer..."},
    {Correct, "&Korrigieren..."},

    {SelectCaption, "Ordnungszahl auswählen"},
    {OutliersCaption, "Ausreißer in den Ordnungszahlen"},
    {OzList, "&Ordnungszahlen:"},
    {GoToOz, "Gehe zu OZ"},

    {ManagementCaption, "Export-Verwaltung"},
    {InstalledDrivers, "&Installierte Export-Treiber"},
    {DefaultDriver, "Standard-Export-Treiber"},
    {MakeDefault, "&Als Standard-Export"},
    {Install, "In&stallieren..."},
    {Remove, "Ent&fernen"},
    {Close, "Schliessen"},
    {InstallCaption, "Treiber installieren"},
    {InstallFolder, "&Verzeichnis, das den Export-Treiber enthält:"},
    {Browse, "Aus&wählen..."},
});
// clang-format on

}  // namespace
