#include "base/system/proc_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {ProcMsg::CannotStart, "Fehler beim Start der Anwendung \"%s\"."},
    {ProcMsg::InvalidProgram,
     "Die Datei ist zerstört bzw. ungültig oder das System hat nicht genügend Arbeitsspeicher."},
    {ProcMsg::ProgramNotFound, "Der Dateiname kann nicht gefunden werden oder die Pfadangabe ist ungültig."},
    {ProcMsg::AccessDenied, "Der Zugriff wurde verweigert."},
    {ProcMsg::OutOfMemory, "Nicht genügend Arbeitsspeicher."},
    {ProcMsg::LibraryDamaged, "Eine der zur Ausführung benötigten Bibliotheksdateien fehlt oder ist beschädigt."},
    {ProcMsg::ExecutionError, "Ausführungsfehler: %lu."},
    {ProcMsg::NoProgramForFile, "Auf diesem System ist kein Programm zum Öffnen dieser Datei eingerichtet."},
    {ProcMsg::FunctionMissing, "Die Funktion \"%s\" ist nicht in der Bibliotheksdatei \"%s\" vorhanden!"},
});
// clang-format on

}  // namespace
