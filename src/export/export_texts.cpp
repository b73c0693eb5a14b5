#include "export/export_texts.h"

namespace {

const TextTable kTexts(
    AppTexts(),
    {
        {ExportMsg::DefaultDriver, "GAEB90|KavroGaeb90.dll|GAEB 90|"},
        {ExportMsg::AskAbort, "Wollen Sie die Verarbeitung abbrechen?"},
        {ExportMsg::AskBlankPosition,
         "Alle Zeilen im Text bis zur nächsten Ordnungszahl werden gelöscht!\nWollen Sie trotzdem fortfahren?"},
        {ExportMsg::AskInstall, "Der Export-Treiber \"%s\" wird installiert."},
        {ExportMsg::AskReplace,
         "Der Export-Treiber \"%s\" ist bereits vorhanden!\nWenn Sie fortfahren, wird der vorhandene Treiber ersetzt."},
        {ExportMsg::AskRemove, "Soll der Export-Treiber \"%s\" wirklich gelöscht werden?"},
        {ExportMsg::AskRemoveFiles, "Sollen die zugehörigen Dateien zum Export-Treiber \"%s\" auch gelöscht werden?"},
        {ExportMsg::Installed, "Die Installation des Treibers \"%s\" ist abgeschlossen!"},
        {ExportMsg::TooFewParameters,
         "Der Eintrag \"%s\" im Abschnitt \"[%s]\" der Initialisierungsdatei \"%s\" hat zuwenige Parameter!"},
        {ExportMsg::NoOzColumns,
         "Sie haben noch kein Format ausgewählt oder keinen Spaltenbereich für die Ordnungszahlen definiert!"},
        {ExportMsg::EntryIncomplete,
         "Der Eintrag \"%s\" im Abschnitt \"[%s]\" der Datei \"%s\" fehlt oder ist unvollständig!"},
        {ExportMsg::InvalidParameter,
         "Der Parameter \"%s\" im Eintrag \"%s\" der Datei \"%s\" ist unzulässig!\nDer Eintrag wird nicht "
         "verarbeitet."},
        {ExportMsg::FileNameMissing,
         "Im Eintrag \"%s\" der Datei \"%s\" fehlt der Dateiname!\nDer Eintrag wird nicht verarbeitet."},
        {ExportMsg::TooManyDrivers, "Nicht genügend Platz für einen zusätzlichen Treiber vorhanden!"},
        {ExportMsg::OnlyDriver, "Den einzigen vorhandenen Export-Treiber können Sie nicht entfernen!"},
        {ExportMsg::NotInstalled, "Der Export-Treiber \"%s\" ist nicht installiert!"},
        {ExportMsg::OzRejected, "Fehler bei der Ordnungszahl \"%s\" in Zeile %d: %s"},
        {ExportMsg::OzRejectedInElement, "Fehler bei der Ordnungszahl \"%s\" im %d. Element des eingelesenen LV: %s"},
        {ExportMsg::OzMissingInElement,
         "Das %d. Element des eingelesenen LV hat keine Ordnungszahl; ohne sie kann es nicht exportiert werden!"},
        {ExportMsg::OzFormatRejected, "Fehler im Format der Ordnungszahlen: %s"},
        {ExportMsg::NotRecognised,
         "Die Datei \"%s\" wurde nicht als %s erkannt und als Text eingelesen. Ohne ein Format kann sie nicht "
         "exportiert werden!%s"},
        {ExportMsg::NotReadAs, "Die Datei \"%s\" wird als %s nicht gelesen: %s"},
        {ExportMsg::OzCut,
         "Die Spalte %d, die letzte der Ordnungszahlen, teilt ein Wort. Ist es Text, so markieren Sie die Zeile "
         "als Kurztext, Text oder Hinweistext."},
        {ExportMsg::OzIsWord,
         "Die Ordnungszahl ist ein Wort. Ist es Text, so markieren Sie die Zeile als Kurztext, Text oder "
         "Hinweistext."},
        {ExportMsg::WidestOzAt, "Die meisten Stellen braucht die Ordnungszahl \"%s\" in Zeile %d."},
        {ExportMsg::WidestOzInElement,
         "Die meisten Stellen braucht die Ordnungszahl \"%s\" im %d. Element des eingelesenen LV."},
        {ExportMsg::NoKnownFormat,
         "Sie haben noch kein Format ausgewählt oder keinen Spaltenbereich für die Ordnungszahlen definiert!\nDie "
         "Datei \"%s\" wurde als Text eingelesen: sie ist in keinem der Formate %s."},
        {ExportMsg::FileNotFound, "Datei \"%s\" kann nicht gefunden werden!"},
        {ExportMsg::AskOverwriteFile, "Überschreibe die Datei\n\"%s\"\nmit der Datei\n\"%s\""},
        {ExportMsg::AskDeleteFile, "Lösche die Datei\n\"%s\""},
    });

}  // namespace
