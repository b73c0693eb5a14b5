#include "export/oz/oz_numbering.h"

namespace {

const TextTable kTexts(
    AppTexts(),
    {
        {OzNumberingMsg::NoFormat,
         "Die Ausführung der Funktion ist zu diesem Zeitpunkt nicht möglich.\nBitte wählen oder erstellen Sie zuerst "
         "ein "
         "gültiges Format!"},
        {OzNumberingMsg::MarkPositions, "Bitte markieren Sie die umzunummerierenden Positionsnummern!"},
        {OzNumberingMsg::MarkTitles, "Bitte markieren Sie die zu ändernden Titel!"},
        {OzNumberingMsg::MarkRanges, "Bitte markieren Sie die zu ändernden Bereiche!"},
        {OzNumberingMsg::OutOfRange,
         "Der Startwert muß im Bereich 0 - 9999 und\ndie Schrittweite im Bereich 1 - 999 liegen!"},
        {OzNumberingMsg::ChooseElement, "Bitte wählen Sie das oder die zu bearbeitende(n) Element(e) aus!"},
        {OzNumberingMsg::AskInvalid,
         "Eine oder mehrere Ordnungszahlen sind fehlerhaft!\nSoll die Verarbeitung trotzdem fortgesetzt werden?"},
        {OzNumberingMsg::TooLong, "Die Ordnungszahl ist für den im Format definierten Spaltenbereich zu lang!"},
        {OzNumberingMsg::NoDriver,
         "Die Ausführung der Funktion ist zu diesem Zeitpunkt noch nicht möglich.\nBitte starten Sie zuerst den "
         "Export!"},
    });

}  // namespace
