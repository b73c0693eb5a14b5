#include "base/files/file_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {FileMsg::CannotOpen, "Datei \"%s\" kann nicht eröffnet werden!"},
    {FileMsg::CannotClose, "Fehler beim Schliessen der Datei \"%s\"!"},
    {FileMsg::CannotCreate, "Datei \"%s\" kann nicht angelegt werden!"},
    {FileMsg::CannotRemove, "Datei \"%s\" kann nicht gelöscht werden!"},
    {FileMsg::CannotRead, "Fehler beim Lesen aus Datei \"%s\"!"},
    {FileMsg::CannotWrite, "Fehler beim Schreiben in Datei \"%s\"!"},
    {FileMsg::CannotCopy, "Die Datei \"%s\" kann nicht nach \"%s\" kopiert werden!"},
    {FileMsg::CannotLock, "Datei \"%s\" kann nicht gesperrt werden!"},
    {FileMsg::CannotUnlock, "Datei \"%s\" kann nicht freigegeben werden!"},
    {FileMsg::EarlyEnd, "Fehler beim Lesen aus Datei \"%s\":\nDateiende frühzeitig erreicht!"},
    {FileMsg::CannotResize, "Fehler beim Verändern der Größe von Datei \"%s\"!"},
    {FileMsg::NoTemporary, "Es kann keine temporäre Datei im Verzeichnis \"%s\" angelegt werden!"},
    {FileMsg::ErrorNumber, "Fehlernummer (%s): %lu."},
    {FileMsg::CannotCreateDir, "Verzeichnis \"%s\" kann nicht angelegt werden!"},
    {FileMsg::CannotRemoveDir, "Verzeichnis \"%s\" kann nicht gelöscht werden!"},
    {FileMsg::CannotChangeDir, "Ins Verzeichnis \"%s\" kann nicht gewechselt werden!"},
    {FileMsg::NoCurrentDir, "Aktuelles Verzeichnis kann nicht bestimmt werden!"},
    {FileMsg::ClipboardHasNoText,
     "Die Daten in der Zwischenablage können von der entsprechenden Anwendung nicht bereitgestellt werden!"},
    {FileMsg::ClipboardEmpty, "Die Zwischenablage ist leer!"},
    {FileMsg::ClipboardName, "(Zwischenablage)"},
});
// clang-format on

}  // namespace
