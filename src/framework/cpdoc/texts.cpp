#include "framework/cpdoc/texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {CpDocMsg::CreateDenied, "Die Datei \"%1\" konnte nicht unter diesem Namen gespeichert werden. Möglicherweise wird diese Datei an einem anderen Arbeitsplatz bearbeitet."},
    {CpDocMsg::CreateOutOfMemory, "Die Datei \"%1\" konnte nicht gespeichert werden, da zu wenig Speicherplatz vorhanden ist."},
    {CpDocMsg::CreateFailed, "Beim Erstellen der Datei \"%1\" ist folgender Fehler aufgetreten:\n%2 (0x%3)"},
    {CpDocMsg::OpenDenied, "Die Datei \"%1\" konnte nicht geöffnet werden. Möglicherweise wird sie gerade an einem anderen Arbeitsplatz bearbeitet."},
    {CpDocMsg::OpenOutOfMemory, "Die Datei \"%1\" konnte nicht geöffnet werden, da zu wenig Speicherplatz vorhanden ist."},
    {CpDocMsg::WriteFailed, "Beim Schreiben in die Datei \"%1\" trat ein Fehler auf."},
    {CpDocMsg::ReadFailed, "Beim Lesen aus der Datei \"%1\" trat ein Fehler auf."},
    {CpDocMsg::NotFound, "Die Datei  \"%1\" ist nicht vorhanden."},
    {CpDocMsg::DriveNotReady, "Die Datei \"%1\" konnte nicht geöffnet werden, da das Laufwerk %2 nicht bereit ist."},
    {CpDocMsg::OpenFailed, "Beim Öffnen der Datei \"%1\" ist folgender Fehler aufgetreten:\n%2 (0x%3)"},
    {CpDocMsg::NoWorkFolder, "Es konnte kein temporäres Verzeichnis angelegt werden."},
    {CpDocMsg::WorkFolderNotEmpty, "Das angelegte temporäre Verzeichnis ist nicht leer."},
});
// clang-format on

}  // namespace
