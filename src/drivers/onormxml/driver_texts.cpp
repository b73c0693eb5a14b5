#include "drivers/onormxml/driver_texts.h"

#include "base/texts/common_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "ÖNORM-A2063-Export - Fehler"},
    {Msg::MessageCaption, "ÖNORM-A2063-Export - Meldung"},
    {OnrmXmlDriverMsg::RequiredFieldMissing,
     "Sie haben nicht alle notwendigen Felder eingeben.\nBitte ergänzen Sie die fehlenden Eingaben!"},
    {OnrmXmlDriverMsg::LvKinds2009,
     "Entwurfs-LV|Kostenschätzungs-LV|Ausschreibungs-LV|Angebots-LV|Alternativangebots-LV|Abänderungsangebot-LV|"
     "Vertrags-LV|Abrechungs-LV|Zusatzangebots-LV|"},
    {OnrmXmlDriverMsg::LvKinds2015,
     "Entwurfs-LV|Kostenschätzungs-LV|Ausschreibungs-LV|Angebots-LV|Alternativangebots-LV|Abänderungsangebot-LV|"
     "Vertrags-LV|Abrechungs-LV|Zusatzangebots-LV|Vertragsanpassungs-LV|"},
    {OnrmXmlDriverMsg::Editions, "2009-06-01|2015-07-15|"},
    {OnrmXmlDriverMsg::NoteDropped,
     "Der Hinweistext \"%s\" steht nicht direkt hinter einer Gruppe und wird nicht exportiert."},
    {OnrmXmlDriverMsg::EmptyGroupDropped,
     "Die Gruppe %s enthält nichts und wird nicht exportiert, da die ÖNORM A2063 keine leere Gruppe kennt."},
    {OnrmXmlDriverMsg::GroupLevels, "Die Anzahl der Gruppenstufen muss mindestens 2 und höchstens 4 betragen."},
    {OnrmXmlDriverMsg::GroupWidth, "Jede Gruppenstufe muss genau 2 Stellen lang sein."},
    {OnrmXmlDriverMsg::PositionWidth, "Die Positionsstufe muss genau 2 Stellen lang sein."},
    {OnrmXmlDriverMsg::HeaderTextsCut, "Im Kopf der ÖNORM-A2063-Datei wurden gekürzt: %s."},
    {OnrmXmlDriverMsg::BidderNoDropped,
     "Die Bieternummer \"%s\" wird nicht ausgegeben, da die ÖNORM A2063 nur eine Zahl von 1 bis 999 zulässt."},
    {OnrmXmlDriverMsg::UnitCut,
     "Die Einheit \"%s\" hat mehr als 3 Zeichen und wird als \"%s\" ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::UnitUnknown,
     "Die Einheit \"%s\" ist keine der Einheiten der ÖNORM A2063 (2009-06-01) und wird als \"%s\" ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::QuantityRounded,
     "Die Mengen von %s Positionen haben mehr als 2 Nachkommastellen und werden gerundet ausgegeben; ihre "
     "Positionspreise sind aus den genauen Mengen gerechnet: OZ %s."},
    {OnrmXmlDriverMsg::UnitPriceRounded,
     "Die Einheitspreise von %s Positionen haben mehr als 2 Nachkommastellen und werden gerundet ausgegeben; ihre "
     "Positionspreise sind aus den genauen Einheitspreisen gerechnet: OZ %s."},
    {OnrmXmlDriverMsg::UnitSpelled,
     "Die Einheit \"%s\" wird in der Schreibweise der ÖNORM A2063 als \"%s\" ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::AlternativeGroupsLost,
     "Die ÖNORM A2063 kennt Grund- und Wahlausführungen nur bei Positionen; die Gruppen werden ohne ihre "
     "Kennzeichnung als Grund- oder Alternativausführung ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::NotApplicableLost,
     "Die ÖNORM A2063 kennt keine entfallenen Gruppen und Positionen; diese werden ohne die Kennzeichnung "
     "\"entfällt\" ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::LumpSumLost,
     "Die ÖNORM A2063 erkennt eine Pauschalposition nur an der Einheit \"PA\"; die Kennzeichnung als "
     "Pauschalposition geht verloren: OZ %s."},
    {OnrmXmlDriverMsg::LumpSumGained,
     "Die ÖNORM A2063 erkennt eine Pauschalposition an der Einheit \"PA\"; Positionen mit dieser Einheit, die keine "
     "Pauschalpositionen sind, werden als solche gelesen: OZ %s."},
    {OnrmXmlDriverMsg::ReferencesLost,
     "Die ÖNORM A2063 kennt keine Verweise auf eine Bezugsposition oder Ausführungsbeschreibung; sie werden nicht "
     "ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::ChangeOrdersLost,
     "Die ÖNORM A2063 kennt keine Nachträge; die Gruppen und Positionen werden ohne ihre Nachtragsnummer "
     "ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::ChangeOrderStatusLost,
     "Die ÖNORM A2063 kennt keinen Nachtragsstatus; die Gruppen und Positionen werden ohne ihn ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::BlankNotesDropped,
     "Leere Hinweistexte, die nicht direkt hinter einer Gruppe stehen, werden nicht exportiert (bei ihrer Gruppe, LV "
     "vor der ersten): OZ %s."},
    {OnrmXmlDriverMsg::NoteChangeOrdersLost,
     "Die ÖNORM A2063 kennt keine Nachträge; die Hinweistexte werden ohne ihre Nachtragsnummer ausgegeben (bei "
     "ihrer Gruppe): OZ %s."},
    {OnrmXmlDriverMsg::LeadDescriptionsLost,
     "Die ÖNORM A2063 kennt keine Leitbeschreibungen; die Positionen werden ohne diese Kennzeichnung ausgegeben: "
     "OZ %s."},
    {OnrmXmlDriverMsg::ToBeSurchargedLost,
     "Die ÖNORM A2063 kennt keine zuschlagsfähigen Positionen; die Positionen werden ohne diese Kennzeichnung "
     "ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::FreeQuantitiesLost,
     "Die ÖNORM A2063 kennt keine Positionen mit vom Bieter anzugebender Menge; die Positionen werden ohne diese "
     "Kennzeichnung ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::SurchargesWritten,
     "Die ÖNORM A2063 kennt keine Zuschlagspositionen; diese werden als gewöhnliche Positionen mit der Einheit "
     "\"VE\" ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::CatalogAssignsLost,
     "Die ÖNORM A2063 kennt keine Katalogzuordnungen; sie werden nicht ausgegeben (die eines Hinweistextes bei "
     "seiner Gruppe): OZ %s."},
    {OnrmXmlDriverMsg::PartialQuantitiesLost,
     "Die ÖNORM A2063 kennt keine Teilmengen; die Positionen werden mit ihrer ganzen Menge ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::HeadCatalogsLost,
     "Die ÖNORM A2063 kennt keine Kataloge; die Kataloge und Katalogzuordnungen des LV-Kopfes werden nicht "
     "ausgegeben."},
    {OnrmXmlDriverMsg::DiscountsLost,
     "Die ÖNORM A2063 kennt keinen Nachlass einer Position; diese Positionen werden ohne ihren Nachlass ausgegeben: "
     "OZ %s."},
    {OnrmXmlDriverMsg::DetailsLost, "Die ÖNORM A2063 hat keinen Platz für %s; sie werden nicht ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::FormattingLost,
     "Die Texte gehen als einfacher Text in die ÖNORM A2063; sie werden ohne %s ausgegeben (die Texte ohne OZ bei "
     "ihrer Gruppe): OZ %s."},
    {OnrmXmlDriverMsg::SharesLost,
     "Das LV hat keine Preisanteile; die Preisanteile der Positionen werden nicht ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::BidderCommentsLost,
     "Die ÖNORM A2063 kennt keine Bieterkommentare; sie werden nicht ausgegeben: OZ %s."},
    {OnrmXmlDriverMsg::QuantitiesMissing,
     "Die ÖNORM A2063 verlangt bei jeder Position mit Einheit oder Preis eine Menge; diese Positionen haben keine, "
     "die Datei wird nicht geschrieben: OZ %s."},
    {OnrmXmlDriverMsg::TotalsWithoutVat,
     "Das LV nennt keinen Umsatzsteuersatz, den die Gesamtsumme der ÖNORM A2063 verlangt; sie wird nicht "
     "ausgegeben, die Summe des LV steht in der LV-Summe."},
    {OnrmXmlDriverMsg::OverwriteFile,
     "Die Datei \"%s\" ist bereits vorhanden.\n\nMöchten Sie, dass diese Datei überschrieben wird?"},
});
// clang-format on

}  // namespace
