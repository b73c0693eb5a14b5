/*
 * Holds the German wording of the messages about what a GAEB export could not write or had to cut,
 * and about LVs that do not fit the format. Each text is tied to an id of GaebExportMsg, and code
 * elsewhere fills its placeholders. The table is built during static initialisation, so no call is
 * needed to set it up.
 */
#include "exportdriver/gaeb/export_texts.h"

namespace {

using namespace GaebExportMsg;

// The placeholders are a contract with the code that fills them: their number, order and type must
// stay the same when a text is reworded, as in OzWithoutGroup, which takes the OZ as text and then
// the level as a number. Neighbouring literals are joined without a gap, so a line that breaks
// between words must end with a space. LossNames is no sentence but a list in which a semicolon
// ends each name; a name must not contain one, and changing the order changes which name stands at
// which place.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {NoAwardDataKind, "Die Datenart %d passt nicht zu einem Leistungsverzeichnis (Vergabe)!"},
        {UnknownCatalog, "Die Katalog-ID \"%s\" ist nicht in der Liste der Kataloge vorhanden!"},
        {OzWithoutGroup, "Zur OZ \"%s\" (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
        {NoteWithoutGroup, "Zum Hinweistext (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
        {ExecutionWithoutGroup, "Zur Ausführungsbeschreibung (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
        {HeaderTextsCut, "Im Kopf der %s-Datei wurden gekürzt: %s."},
        {ClerkNotWritten,
         "Der Kopf der %s-Datei hat kein Feld für den Sachbearbeiter des Bieters \"%s\"; er wurde nicht ausgegeben."},
        {SubDescriptionAssignsLost,
         "Die Datenart %s dieses Formats hat an Unterbeschreibungen keinen Platz für Katalogzuordnungen; sie wurden "
         "nicht ausgegeben an den Unterbeschreibungen der Positionen: %s"},
        {Gaeb2000FormattingLost,
         "Texte wurden ohne %s ausgegeben, da GAEB2000 sie dort nicht hält (Titel von Gruppen und Texte von "
         "Bestellpositionen sind einfacher Text, Tabellen werden Zeilen mit Tabulatoren; Texte ohne OZ bei ihrer "
         "Gruppe): %s"},
        {DaXmlFormattingLost,
         "Texte wurden ohne %s ausgegeben, da diese GAEB-DA-XML-Datei sie nicht hält (Tabellen aus RTF werden Zeilen "
         "mit Tabulatoren; Texte ohne OZ bei ihrer Gruppe): %s"},
        {TextAssignsLost,
         "Die Datenart %s dieses Formats hat an Hinweistexten und Ausführungsbeschreibungen keinen Platz für "
         "Katalogzuordnungen; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): %s"},
        {TextChangeOrdersLost,
         "Die Datenart %s dieses Formats hat an Hinweistexten und Ausführungsbeschreibungen keinen Platz für "
         "Nachtragsnummern; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): %s"},
        {ItemTextsCut, "An Bestellpositionen der %s-Datei wurde gekürzt: %s"},
        {NotWritten,
         "In der Datenart %s dieses Formats ist nicht für alle Angaben des LV Platz. Nicht ausgegeben wurden: %s."},
        {LossNames,
         "Zuschlagspositionen;Unterbeschreibungen;Preise und Summen;Preise von Unterbeschreibungen;Mengen;"
         "weitere Nachkommastellen von Mengen oder Preisen;Texte;Hinweistexte und "
         "Ausführungsbeschreibungen;Bieterkommentare;"
         "Positionsarten und Kennzeichen;Katalogzuordnungen;Adressen;Termine und Vergabedaten;"},
    });

}  // namespace
