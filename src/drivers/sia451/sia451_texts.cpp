/*
 * Gives the SIA 451 driver its German texts, each bound to an id of the namespace Sia451Msg. The
 * table is an object of namespace scope, so it is built during static initialisation, before the
 * driver's own functions look a text up, and nothing calls it by name. Besides whole messages it
 * holds two lists in one string and the question that the option sheet asks before overwriting.
 * Two entries at the top belong to the common ids of Msg and give this module's message boxes
 * their own captions.
 */
#include "drivers/sia451/sia451_texts.h"

#include "base/texts/common_texts.h"

namespace {

using namespace Sia451Msg;

// The placeholders bind the callers: DetailsLost takes what was lost and then the OZs,
// ChapterAdded the chapter and then the OZs, and InvalidMaskCharacter a number for %d. In
// HeadNames and LossNames a '|' ends each entry, the last one too, so an entry added or moved
// shifts those behind it; HeadNames has ten, LossNames five. Pieces of a literal are joined
// without a gap, so the blank at the end of a piece is part of the text. The 30 and 9 characters
// named here repeat kTextWidth and kUnitWidth and do not follow them.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::ErrorCaption, "SIA451-Export - Fehler"},
        {Msg::MessageCaption, "SIA451-Export - Meldung"},
        {TooManyLevels,
         "Der Aufbau der Ordnungszahlen enthält zuviele Stufen für SIA451! Maximal sind 1 Stufen erlaubt."},
        {TooManyPlaces,
         "Die Ordnungszahlen beinhalten insgesamt zuviele Stellen für SIA451! Maximal sind 9 Stellen erlaubt."},
        {NoPositionPlaces, "In der vorgegebenen OZ-Maske fehlt die Längenangabe für die Positionsnummer!"},
        {MaskTooSmall,
         "Die vorgegebene OZ-Maske enthält weniger Gruppenstufen oder weniger Stellen in mindestens einer Gruppenstufe "
         "als ermittelt worden sind!"},
        {NoOzFound, "Keine gültige Ordnungszahl gefunden!"},
        {IndexWithoutPosition, "Die Positionen P fehlen vor dem Index I."},
        {InvalidMaskCharacter, "Die OZ-Maske enthält ein unzulässiges Zeichen an Stelle %d!"},
        {InvalidOzCharacter, "unzulässige(s) Zeichen in Ordnungszahl"},
        {OzRepeated, "Ordnungszahl ist gleich der vorherigen"},
        {NoIndex, "Ein Index darf nicht vorhanden sein!"},
        {UnderscoreInLevel, "Hirarchistufe enthält Unterstrich"},
        {NotWritten, "Im Format SIA 451 ist nicht für alle Angaben des LV Platz. Nicht ausgegeben wurden: %s."},
        {SurchargesLeftOut, "Zuschlagspositionen hat das Format SIA 451 nicht; sie wurden nicht ausgegeben: %s"},
        {ChangeOrdersLost,
         "Nachträge haben im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden ohne ihre Nachtragsnummer "
         "ausgegeben: %s"},
        {DetailsLost, "Im Format SIA 451 haben %s keinen Platz; sie wurden nicht ausgegeben: %s"},
        {FormattingLost, "Das Format SIA 451 kennt keine Textformatierung; die Texte wurden ohne %s ausgegeben: %s"},
        {ChangeOrderStatusLost,
         "Der Nachtragsstatus hat im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden ohne ihn "
         "ausgegeben: %s"},
        {LeadDescriptionsLost,
         "Die Kennzeichnung als Leitbeschreibung hat im Format SIA 451 keinen Platz und wurde nicht ausgegeben: %s"},
        {ToBeSurchargedLost,
         "Die Kennzeichnung als zuschlagsfähige Position hat im Format SIA 451 keinen Platz und wurde nicht "
         "ausgegeben: %s"},
        {FreeQuantitiesLost,
         "Die Kennzeichnung als Position mit vom Bieter anzugebender Menge hat im Format SIA 451 keinen Platz und "
         "wurde nicht ausgegeben: %s"},
        {CatalogAssignsLost, "Katalogzuordnungen haben im Format SIA 451 keinen Platz und wurden nicht ausgegeben: %s"},
        {HeadCatalogsLost,
         "Kataloge haben im Format SIA 451 keinen Platz; die Kataloge und Katalogzuordnungen des LV-Kopfes wurden "
         "nicht ausgegeben."},
        {DiscountsLost,
         "Den Nachlass einer Position hat das Format SIA 451 nicht; die Positionen wurden ohne ihn ausgegeben: %s"},
        {BidderCommentsLost, "Bieterkommentare haben im Format SIA 451 keinen Platz und wurden nicht ausgegeben: %s"},
        {PartialQuantitiesLost,
         "Teilmengen schreibt das Format SIA 451 nicht; die Positionen wurden mit ihrer ganzen Menge ausgegeben: %s"},
        {ReferencesLost,
         "Verweise auf eine Bezugsposition oder Ausführungsbeschreibung haben im Format SIA 451 keinen Platz und "
         "wurden nicht ausgegeben: %s"},
        {AlternativesNotMarked,
         "Die Kennzeichnung als Grund- oder Alternativausführung hat im Format SIA 451 keinen Platz und wurde nicht "
         "ausgegeben: %s"},
        {NotApplicableWritten,
         "Die Kennzeichnung \"entfällt\" hat im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden "
         "als gewöhnliche ausgegeben: %s"},
        {LumpSumsNotMarked,
         "Die Kennzeichnung als Pauschalposition hat im Format SIA 451 keinen Platz; Positionen, deren Einheit nicht "
         "\"psch\" ist, wurden ohne sie ausgegeben: %s"},
        {LumpSumsUnclear,
         "Ob eine Position mit der Einheit \"psch\" eine Pauschalposition ist, geht verloren, da das Format SIA 451 "
         "eine Pauschalposition nur an Einheit, Menge und Einheitspreis erkennt: %s"},
        {NumbersRounded,
         "Das Format SIA 451 hat für Mengen drei und für Einheitspreise zwei Nachkommastellen; gerundet ausgegeben "
         "wurden die Mengen oder Einheitspreise von: %s"},
        {ShortTextsWrapped,
         "Der Kurztext einer Position hat im Format SIA 451 eine Zeile von 30 Zeichen; die weiteren Zeilen stehen am "
         "Anfang des Langtextes bei: %s"},
        {ChapterAdded,
         "Das Format SIA 451 verlangt ein Kapitel über den Positionen, das das LV nicht hat; die Positionen wurden "
         "in das Kapitel %s gestellt, und ihre OZ beginnen mit dessen Nummer: %s"},
        {TitlesCut,
         "Die Überschrift einer Gruppe hat im Format SIA 451 nur eine Zeile von 30 Zeichen; gekürzt wurden die "
         "Überschriften von: %s"},
        {HeadNotWritten, "Der Kopf des LV hat im Format SIA 451 keine Textfelder; nicht ausgegeben wurden: %s."},
        {HeadNames,
         "Projektname|Projektbezeichnung|Auftraggeber|Vergabenummer des Auftraggebers|DV-Nummer des "
         "Auftraggebers|Bieter|Vergabenummer des Bieters|DV-Nummer des Bieters|Bieternummer|Sachbearbeiter des "
         "Bieters|"},
        {LossNames,
         "Einheiten über 9 Zeichen|Textzeilen über die Grenze|Nachkommastellen|Hinweistexte und "
         "Vorbemerkungen|Unterbeschreibungen|"},
        {ConfirmOverwrite,
         "Die Datei \"%s\" ist bereits vorhanden.\n\nMöchten Sie, dass diese Datei überschrieben wird?"},
    });

}  // namespace
