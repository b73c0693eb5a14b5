/*
 * Holds the German wording of the messages about the start and the command line, each under its
 * AppMsg id, by which scan_app.cpp fetches its status messages.
 */
#include "workbench/application/application_texts.h"

namespace {

// Each %s takes the argument that the header notes beside the id, so a changed text must keep its
// placeholders: UnknownOption has one, NoDisplay none. The options named in NoDisplay and
// IncompleteBatchCall are plain text and have to follow the table in command_line.cpp when an
// option is renamed.
const TextTable kTexts(
    AppTexts(),
    {
        {AppMsg::Initialised, "Die Applikation %s wurde initialisiert!"},
        {AppMsg::InitialisationFailed, "Bei der Initialisierung von VUN-Kavro trat ein Fehler auf!"},
        {AppMsg::DatabaseReorganised, "Die Reorganisation der Format-Datenbank wurde durchgeführt!"},
        {AppMsg::UnknownOption, "Ungültige Kommandozeilen-Option: %s"},
        {AppMsg::InputNotFound, "Die in der Kommandozeile angegebene Datei \"%s\" konnte nicht gefunden werden."},
        {AppMsg::UnknownImportType, "Der in der Kommandozeile angegebene Import-Treiber \"%s\" ist unbekannt."},
        {AppMsg::IncompleteBatchCall,
         "Beim Starten der Anwendung im Batch-Modus -b müssen die Dateinamen für die Import- und Exportdatei sowie der "
         "Export-Treiber angegeben werden."},
        {AppMsg::BatchRunFailed, "Die Datei \"%s\" konnte im Batch-Modus nicht verarbeitet werden."},
        {AppMsg::NoDisplay,
         "VUN-Kavro kann ohne grafische Anzeige kein Fenster öffnen. Batch-Modus: -b -i Datei -o Exportdatei -O "
         "Export-Treiber"},
        {AppMsg::UnitsReloaded, "Die Einheitendatei %s ist neu gelesen worden."},
        {AppMsg::LogFileHasOtherUse, "Die Log-Datei \"%s\" darf nicht zugleich die Import- oder die Exportdatei sein."},
        {AppMsg::LogFileIsCompanion,
         "Die Log-Datei \"%s\" darf nicht die Datei sein, die die Markierungen des Textes enthält (.sce)."},
    });

}  // namespace
