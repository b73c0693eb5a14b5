/*
 * Holds the German wording of the messages that the GAEB DA XML import can raise, keyed by the ids
 * of its header.
 */
#include "import/lv/gaebxml/texts.h"

namespace {

using namespace GaebXmlImportMsg;

// The placeholders are filled by position, so their order must match the order of the arguments:
// PositionIdUnknown takes the OZ first and then the ID, while OzIdRepeated takes the ID first.
// NothingToRead breaks off after "kein" and is a whole sentence only with at least one of the
// three lines for the kinds behind it; each of these pieces ends its own line. FurtherPositions
// starts with a blank because it continues a list: with 3 it adds " und 3 weitere".
const TextTable kTexts(
    AppTexts(),
    {
        {NoOzScheme, "In dieser Datei fehlt die Definition für das Ordnungszahlen-Schema!"},
        {OzSchemeFromContent,
         "Die Ordnungszahl \"%s\" passt nicht in das Ordnungszahlen-Schema dieser Datei. Das Schema wird aus den "
         "Ordnungszahlen der Datei ermittelt."},
        {NothingToRead, "Die GAEB-Datei kann mit dieser Anwendung nicht verarbeitet werden. Sie beinhaltet kein\n"},
        {AwardKinds, "Leistungsverzeichnis der Datenarten 81 bis 88 (Vergabe)\n"},
        {OrderKinds, "Anfrage/Bestellung der Datenarten 93-97\n"},
        {QtyDetermKind, "Mengenermittlung der Datenart 31\n"},
        {UnknownVersion, "Die Versionsnummer %s der GAEB-Datei ist unbekannt!"},
        {CatalogIdRepeated, "Die Katalog-ID \"%s\" ist bereits für einen anderen Katalog vergeben!"},
        {CatalogIdUnknown, "Die Katalog-ID \"%s\" ist nicht in der Liste der Kataloge vorhanden!"},
        {CostTypeRepeated, "Der Kostenarten-Schlüssel \"%s\" ist bereits für eine andere Kostenart vergeben!"},
        {CostTypeUnknown, "Der Kostenarten-Schlüssel \"%s\" ist nicht in der Liste der Kostenarten vorhanden!"},
        {PerfDescrIdRepeated,
         "Die eindeutige ID \"%s\" zur Ausführungsbeschreibung-Nr. \"%s\" ist bereits für eine andere "
         "Ausführungsbeschreibung vergeben! "},
        {OzIdRepeated,
         "Die eindeutige ID \"%s\" zur Ordnungszahl \"%s\" ist bereits für eine andere Ordnungszahl vergeben! "},
        {PositionIdUnknown, "Position %s:  Die Bezugsposition mit der ID \"%s\" ist nicht vorhanden!"},
        {PerfDescrIdUnknown, "Position %s:  Die Ausführungsbeschreibung mit der ID \"%s\" ist nicht vorhanden!"},
        {HourlyWorkNotTaken, "Die Kennzeichnung als Stundenlohnarbeit wird nicht übernommen: %s"},
        {AlternativeTotalNotTaken, "Der Gesamtbetrag einer Alternativposition wird nicht übernommen: %s"},
        {AcceptTypeNotTaken, "Die Abnahmeart \"%s\" wird nicht übernommen."},
        {WarrantyNotTaken, "Die Gewährleistungsdauer \"%s\" wird nicht übernommen."},
        {FurtherPositions, " und %i weitere"},
    });

}  // namespace
