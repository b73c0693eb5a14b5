#include "exportdriver/gaebxml/xml_texts.h"

namespace {

using namespace GaebXmlExportMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {ReferencedPositionMissing, "Position %s:  Die Bezugsposition \"%s\" ist nicht vorhanden!"},
    {ReferencedDescriptionMissing, "Position %s:  Die Ausführungsbeschreibung mit der Nummer \"%s\" ist nicht vorhanden!"},
    {SeveralBidderComments, "Position %s: Es sind mehrere Bieterkommentare vorhanden, es kann aber nur einer ausgegeben werden!"},
    {PlaceholderGroups, "GAEB DA XML erlaubt keine Positionen neben Untergruppen. Ausgelassene Hierarchiestufen wurden dort mit Nullen gefüllt, zuerst in der Gruppe \"%s\" (Anzahl: %d)."},
    {AlternativeNumbersDropped, "Die Zuordnungszahl einer Grund- oder Alternativausführung wurde nicht ausgegeben, da GAEB DA XML für die Gruppe höchstens 999 und für die Alternative höchstens 9 zulässt: %s"},
    {GroupTitlesLeftOut, "In der Datenart %s hat GAEB DA XML keinen Platz für die Bezeichnungen der Gruppen; sie wurden nicht ausgegeben bei: %s"},
    {SubUnitsDropped, "Die Einheit einer Unterbeschreibung ohne Menge wurde nicht ausgegeben, da GAEB DA XML die Einheit einer Unterbeschreibung nur mit ihrer Menge zulässt: %s"},
    {ChangeOrderNosDropped, "Nachtragsnummern, die keine ganze Zahl von 1 bis 999 sind (in der Nachtragsliste von 0 bis 999), hat GAEB DA XML nicht; sie wurden nicht ausgegeben an: %s"},
    {HeaderTextsCut, "Im Kopf wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: %s"},
    {ItemTextsCut, "An Bestellpositionen wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: %s"},
    {BodyTextsCut, "An Gruppen, Positionen und ihren Texten wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: %s"},
    {RowTextsCut, "An Zeilen der Mengenermittlung wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: %s"},
    {MarkupMended, "Auszeichnungen in Texten, die das Schema von GAEB DA XML nicht zulässt, wurden bereinigt (Elemente in einem span wie <b/> oder an anderer unzulässiger Stelle entfernt oder zu eigenen span, Zeichen außerhalb eines span in einen span gesetzt, unbekannte Attribute und ungültige Werte entfernt, Textergänzungen ohne gültige Nummer oder Art nach ihrer Stelle nummeriert und dem Bieter zugeordnet): %s"},
});
// clang-format on

}  // namespace
