/*
 * Supplies the German wording for the ids in CheckMsg, handing it to a TextTable together with
 * AppTexts(). The walk over the document fetches its progress text by id, and the list of findings
 * pairs its bits with these ids. Quantity and unit findings have separate ids but share their
 * wording.
 */
#include "workbench/check/check_texts.h"

namespace {

// Nothing refers to this object by name; constructing it during static initialisation is all it is
// there for. A new id in CheckMsg needs its row here as well.
const TextTable kTexts(
    AppTexts(),
    {
        {CheckMsg::RepeatFromStart,
         "Das Format oder die Einheitendatei ist geändert worden! Soll die Prüfung vom Beginn des LVs wiederholt "
         "werden?"},
        {CheckMsg::ChooseElement, "Bitte wählen Sie mindestens ein zu prüfendes Element aus!"},
        {CheckMsg::EndStartExport,
         "Das Ende des Leistungsverzeichnisses wurde erreicht! Soll der Export gestartet werden?"},
        {CheckMsg::ExportFirst,
         "Die Ausführung der Prüfung ist zu diesem Zeitpunkt nicht möglich. Bitte starten Sie zuerst den Export!"},
        {CheckMsg::NoQuantity, "Keine Menge/Einheit in Position gefunden!"},
        {CheckMsg::NoUnit, "Keine Menge/Einheit in Position gefunden!"},
        {CheckMsg::ZeroQuantity, "Die Menge zur Position beträgt Null!"},
        {CheckMsg::SeveralQuantities, "Mehr als eine Menge/Einheit in Position gefunden!"},
        {CheckMsg::SeveralUnits, "Mehr als eine Menge/Einheit in Position gefunden!"},
        {CheckMsg::SeveralKinds, "Mehr als eine Positionsart in Position gefunden!"},
        {CheckMsg::NoUnitPrice, "Keinen Einheitspreis in Position gefunden!"},
        {CheckMsg::NoTotalPrice, "Keinen Gesamtpreis in Position gefunden!"},
        {CheckMsg::SeveralUnitPrices, "Mehr als einen Einheitspreis in Position gefunden!"},
        {CheckMsg::SeveralTotalPrices, "Mehr als einen Gesamtpreis in Position gefunden!"},
        {CheckMsg::CannotContinue, "Eine Fortsetzung der Prüfung ist nicht mehr möglich. Der Prüflauf wird beendet!"},
        {CheckMsg::EndOfLv, "Das Ende des Leistungsverzeichnisses wurde erreicht!"},
        {CheckMsg::Checking, "Prüfe:"},
    });

}  // namespace
