/*
 * Supplies the German wording of the messages that the GAEB 90 exporter adds as notes and errors,
 * each under its message id. The exporter looks a text up by that id and fills the placeholders,
 * mostly with OZs that it gathered during the export and reports at the end. Several texts
 * therefore finish with a colon and a list, while those for a single element name it at once.
 */
#include "exportdriver/gaeb90/gaeb90_texts.h"

namespace {

using namespace Gaeb90ExportMsg;

// The placeholders must agree in number, type and order with the arguments the exporter passes.
// PredictedQuantityDropped takes an OZ for %s and then a count for %i, NotesDropped takes the data
// kind before the groups, and HeadAssignsDropped has no placeholder because it is fetched without
// arguments. The limits in the wording, such as 9 lines for a title, 2 places for a lot number or
// 20 and 12 for catalogue id and code, are plain text. The exporter takes its limits from
// constants and column tables, so a change there has to be repeated here by hand. A literal
// quotation mark is escaped in these strings.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {NoteShortTextDropped,
         "Der Kurztext des Hinweistextes \"%s...\" wurde nicht ausgegeben, da GAEB90 bei Hinweistexten nur Langtext "
         "zulässt."},
        {NoteShortTextMoved,
         "Der Kurztext des Hinweistextes \"%s...\" wurde als Langtext ausgegeben, da GAEB90 bei Hinweistexten nur "
         "Langtext zulässt."},
        {NoteDropped,
         "Der Hinweistext \"%s...\" wurde nicht ausgegeben, da GAEB90 bei Hinweistexten nur Langtext zulässt."},
        {HeaderTextsCut, "Im Kopf der GAEB90-Datei wurden gekürzt: %s."},
        {ZeroQuantitiesDropped,
         "Die Menge 0 wurde nicht ausgegeben, da GAEB90 eine Menge 0 nur bei der Einheit \"psch\" von einer "
         "fehlenden Menge unterscheidet: %s"},
        {UnknownSurchargeKind,
         "Position %s: GAEB90 kennt die angegebene Zuschlagsart nicht. Es müssen die zu bezuschlagenden Positionen "
         "alle einzeln gekennzeichnet sein."},
        {LosNumberTooLong, "Los %s: GAEB90 hat für die Nummer eines Loses nur 2 Stellen."},
        {AssignmentsDropped,
         "Die Zuordnungszahl einer Grund- oder Alternativausführung wurde nicht ausgegeben, da GAEB90 nur 3 Stellen "
         "für "
         "die Gruppe und 1 Stelle für die Alternative hat: %s"},
        {CatalogAssignsDropped,
         "Die Katalogzuordnungen wurden nicht ausgegeben, da GAEB90 nur eine Katalogzuordnung je Teilmenge kennt "
         "(die einer Unterbeschreibung steht bei ihrer Position): %s"},
        {SplitAssignsCut,
         "Die Katalogzuordnung einer Teilmenge wurde gekürzt, da GAEB90 für die Katalog-ID 20 und für den Code 12 "
         "Stellen hat: %s"},
        {FormattingDropped,
         "Texte wurden ohne %s ausgegeben, da GAEB90 keine Textformatierung kennt (Texte ohne OZ bei ihrer Gruppe): "
         "%s"},
        {TitlesCut,
         "Der Titel einer Gruppe wurde nach 9 Zeilen abgeschnitten, da GAEB90 für den Titel nicht mehr Zeilen hat: "
         "%s"},
        {ChangeOrderStatusDropped, "Der Nachtragsstatus wurde nicht ausgegeben, da GAEB90 keinen Platz dafür hat: %s"},
        {NoteChangeOrdersDropped,
         "Die Nachtragsnummern von Hinweistexten wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat; sie stehen "
         "in den Gruppen: %s"},
        {ExecutionChangeOrdersDropped,
         "Die Nachtragsnummern von Ausführungsbeschreibungen wurden nicht ausgegeben, da GAEB90 keinen Platz dafür "
         "hat; "
         "sie stehen in den Gruppen: %s"},
        {TextAssignsDropped,
         "Die Katalogzuordnungen von Hinweistexten und Ausführungsbeschreibungen wurden nicht ausgegeben, da GAEB90 "
         "keinen Platz dafür hat; sie stehen in den Gruppen: %s"},
        {HeadAssignsDropped,
         "Die Katalogzuordnungen und Kataloge des LV-Kopfes wurden nicht ausgegeben, da GAEB90 keinen Platz dafür "
         "hat."},
        {BidderCommentsDropped, "Die Bieterkommentare wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat: %s"},
        {SubDescriptionPricesDropped,
         "Die Preise der Unterbeschreibungen wurden nicht ausgegeben, da GAEB90 an Unterbeschreibungen keinen Platz "
         "dafür hat; sie stehen bei den Positionen: %s"},
        {NotesDropped,
         "Die Hinweistexte wurden nicht ausgegeben, da die Datenart %s dieses Formats keine hat; sie stehen in den "
         "Gruppen: %s"},
        {SharesDropped, "Die EP-Anteile 5 und 6 wurden nicht ausgegeben, da GAEB90 nur 4 EP-Anteile hat: %s"},
        {PredictedQuantityDropped,
         "Die vorläufige Menge wurde nicht ausgegeben, da GAEB90 sie nicht kennt: \"%s\" (Anzahl: %i)"},
        {LumpSumPriceDropped,
         "Der Einheitspreis einer Pauschalposition mit dem Gesamtbetrag 0 wurde nicht ausgegeben, da GAEB90 bei "
         "Pauschalpositionen nur den Gesamtbetrag kennt: \"%s\" (Anzahl: %i)"},
    });

}  // namespace
