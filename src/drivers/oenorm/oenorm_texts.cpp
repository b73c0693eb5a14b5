#include "drivers/oenorm/oenorm_texts.h"

#include "base/texts/common_texts.h"

namespace {

using namespace OenormMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "ÖNORM-Export - Fehler"},
    {Msg::MessageCaption, "ÖNORM-Export - Meldung"},
    {MaskTooSmall, "Die vorgegebene OZ-Maske enthält weniger Gruppenstufen oder weniger Stellen in mindestens einer Gruppenstufe als ermittelt worden sind!"},
    {NoOzFound, "Keine gültige Ordnungszahl gefunden!"},
    {BadOzCharacter, "unzulässige(s) Zeichen in Ordnungszahl"},
    {EmptyOzLevel, "Gruppenstufe ohne Nummer in Ordnungszahl; die ÖNORM-Datei kennt keine leeren Gruppenstufen"},
    {OzRepeated, "Ordnungszahl ist gleich der vorherigen"},
    {FileIsLv, "Der Dateiname ist identisch mit dem des Leistungsverzeichnisses.\nÄndern Sie bitte den Dateinamen oder den Dateityp (die Erweiterung)!"},
    {SharesNotAssigned, "EP-Anteil(e) \"%s\" aus dem LV wurde(n) nicht zugewiesen!\n\nWollen Sie trotzdem weiter machen?"},
    {TooManyGroupLevels, "Die OZ-Maske enthält zuviele Gruppenstufen.\nFür die ÖNORM B2062 sind max. 3 Gruppenstufen und\nfür die ÖNORM B2063 sind max. 5 Gruppenstufen möglich."},
    {GroupLevelTooWide, "Die Gruppenstufen dürfen höchstens 2-stellig sein."},
    {LastGroupLevelsTooWide, "Wenn die max. Anzahl der Gruppenstufen ausgenutzt wird (B2062 = 3 Gruppenstufen / B2063 = 5 Gruppenstufen), dann dürfen die letzten beiden Gruppenstufen nur 1-stellig sein."},
    {TooManyPositionDigits, "Die OZ-Maske beinhaltet insgesamt zuviele Stellen für Position und Unterposition zusammen mit den ggf. vorhandenen Gruppenstufen ULG1 und ULG2."},
    {MaskChanged, "Das Ordnungszahlen-Format wird aufgrund der ÖNORM-Bestimmungen in \"%s\" geändert."},
    {Designations, "Lohn | Sonstiges;Lohn | Stoff | Gerät;Anteil 1 | Anteil 2;Anteil 1 | Anteil 2 | Anteil 3;"},
    {NotWritten, "Die ÖNORM-Datei hat nicht für alle Angaben des LV Platz. Gekürzt oder nicht ausgegeben wurden: %s."},
    {LossNames, "Kurztexte über eine Zeile;weitere Nachkommastellen von Mengen oder Preisen;Hinweistexte;Unterbeschreibungen;Texte über 999 Zeilen;mehrfache Textergänzungen einer Nummer;"},
    {HeaderCut, "Im Kopf der ÖNORM-Datei wurden gekürzt: %s."},
    {ShortTextsCut, "Die ÖNORM-Datei hat für einen Kurztext nur eine Zeile; gekürzt wurden die Kurztexte von: OZ %s."},
    {NumbersRounded, "Die ÖNORM-Datei hat für Mengen und Preise zwei Nachkommastellen; gerundet ausgegeben wurden die Mengen oder Preise von: OZ %s."},
    {LumpSumsLost, "Die ÖNORM-Datei kennt keine Pauschalposition; die Kennzeichnung als Pauschalposition geht verloren: OZ %s."},
    {UnitCut, "Die Einheit \"%s\" hat mehr als 2 Zeichen und wird als \"%s\" ausgegeben: OZ %s."},
    {AlternativeGroupsLost, "Die ÖNORM-Datei kennt Grund- und Alternativausführungen nur bei Positionen; die Gruppen werden ohne ihre Kennzeichnung ausgegeben: OZ %s."},
    {BasePositionsLost, "Die ÖNORM-Datei kennt bei Positionen nur die Wahlposition; die Grundpositionen werden ohne ihre Kennzeichnung ausgegeben: OZ %s."},
    {ProvisionalTotalsLost, "Die ÖNORM-Datei kennt Eventualpositionen nur ohne Gesamtbetrag; die Bedarfspositionen mit Gesamtbetrag werden als Eventualpositionen ohne Gesamtbetrag ausgegeben: OZ %s."},
    {AlternativeNumbersLost, "Die ÖNORM-Datei hat für die Nummer einer Alternativgruppe zwei Stellen; die Wahlpositionen größerer Gruppen werden ohne ihre Nummer ausgegeben: OZ %s."},
    {AlternativeSerialsCounted, "Die ÖNORM-Datei zählt die Wahlpositionen einer Folge von 1 an; diese Wahlpositionen werden mit einer anderen Nummer in ihrer Gruppe ausgegeben: OZ %s."},
    {ReferencesLost, "Die ÖNORM-Datei kennt keine Verweise auf eine Bezugsposition oder Ausführungsbeschreibung; sie werden nicht ausgegeben: OZ %s."},
    {QuantitiesWritten, "Die ÖNORM-Datei kennt keine Position ohne Menge; diese Positionen werden mit der Menge 0 ausgegeben: OZ %s."},
    {ChangeOrdersLost, "Die ÖNORM-Datei kennt keine Nachträge; die Gruppen und Positionen werden ohne ihre Nachtragsnummer ausgegeben: OZ %s."},
    {ChangeOrderStatusLost, "Die ÖNORM-Datei kennt keinen Nachtragsstatus; die Gruppen und Positionen werden ohne ihn ausgegeben: OZ %s."},
    {LeadDescriptionsLost, "Die ÖNORM-Datei kennt keine Leitbeschreibungen; die Positionen werden ohne diese Kennzeichnung ausgegeben: OZ %s."},
    {ToBeSurchargedLost, "Die ÖNORM-Datei kennt keine zuschlagsfähigen Positionen; die Positionen werden ohne diese Kennzeichnung ausgegeben: OZ %s."},
    {FreeQuantitiesLost, "Die ÖNORM-Datei kennt keine Positionen mit vom Bieter anzugebender Menge; die Positionen werden ohne diese Kennzeichnung ausgegeben: OZ %s."},
    {SurchargesWritten, "Die ÖNORM-Datei kennt keine Zuschlagspositionen; diese werden als gewöhnliche Positionen ausgegeben: OZ %s."},
    {CatalogAssignsLost, "Die ÖNORM-Datei kennt keine Katalogzuordnungen; sie werden nicht ausgegeben: OZ %s."},
    {HeadCatalogsLost, "Die ÖNORM-Datei kennt keine Kataloge; die Kataloge und Katalogzuordnungen des LV-Kopfes werden nicht ausgegeben."},
    {NoteAssignsLost, "Die ÖNORM-Datei kennt keine Katalogzuordnungen; die der Hinweistexte werden nicht ausgegeben (bei ihrer Gruppe): OZ %s."},
    {NoteChangeOrdersLost, "Die ÖNORM-Datei kennt keine Nachträge; die Hinweistexte und Ausführungsbeschreibungen werden ohne ihre Nachtragsnummer ausgegeben (bei ihrer Gruppe): OZ %s."},
    {GroupAdded, "Die ÖNORM-Datei verlangt eine Leistungsgruppe über den Positionen, die das LV nicht hat; die Positionen wurden in die Gruppe %s gestellt, und ihre OZ beginnen mit deren Nummer: OZ %s."},
    {DetailsLost, "Die ÖNORM-Datei hat keinen Platz für %s; sie werden nicht ausgegeben: OZ %s."},
    {FormattingLost, "Die ÖNORM-Datei kennt keine Textformatierung; die Texte werden ohne %s ausgegeben (die Texte ohne OZ bei ihrer Gruppe): OZ %s."},
    {DiscountsLost, "Die ÖNORM-Datei kennt keinen Nachlass einer Position; diese Positionen werden ohne ihren Nachlass ausgegeben: OZ %s."},
    {BidderCommentsLost, "Die ÖNORM-Datei kennt keine Bieterkommentare; sie werden nicht ausgegeben: OZ %s."},
    {PartialQuantitiesLost, "Die ÖNORM-Datei kennt keine Teilmengen; die Positionen werden mit ihrer ganzen Menge ausgegeben: OZ %s."},
    {NotApplicableLost, "Die ÖNORM-Datei kennt keine entfallenen Gruppen und Positionen; diese werden ohne die Kennzeichnung \"entfällt\" ausgegeben: OZ %s."},
    {FileDialogTitle, "ÖNORM-Datei zum Export auswählen"},
    {OverwriteFile, "Die Datei \"%s\" ist bereits vorhanden.\n\nMöchten Sie, dass diese Datei überschrieben wird?"},
    {FileFilter, "ÖNORM-Datei (*.dtn)|*.dtn|alle Dateien (*.*)|*.*||"},
});
// clang-format on

}  // namespace
