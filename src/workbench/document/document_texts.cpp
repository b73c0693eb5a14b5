/*
 * Supplies the German wording for the DocMsg ids, which callers use in place of the text itself,
 * as LoadFormatByName does with UnknownFormat.
 */
#include "workbench/document/document_texts.h"

namespace {

// Each %s stands for the argument noted beside the id in the header, so a changed text must keep
// its placeholder. SaveFilters is data as well as wording: BuildSaveFilter splits it at the bars,
// and its second pair has to remain the OEM one, because GetSaveFilterIndex and TypeCodeByIndex
// take 2 for OEM.
const TextTable kTexts(
    AppTexts(), {
                    {DocMsg::Untitled, "Unbenannt"},
                    {DocMsg::SaveFilters, "Text-Datei (*.txt)|*.txt|OEM-Text-Datei (*.txt)|*.txt|"},
                    {DocMsg::ReloadChangedFile,
                     "Die Datei ist von einer anderen Anwendung verändert worden!\nSoll die Datei neu gelesen werden?"},
                    {DocMsg::UseOutdatedMarks,
                     "Die Datei \"%s\" ist von einer anderen Anwendung verändert worden!\nSollen die individuellen "
                     "Markierungen und Informationen trotzdem verwendet werden?"},
                    {DocMsg::RemoveAllMarks, "Sollen wirklich alle Markierungen entfernt werden?"},
                    {DocMsg::ChangedByBoth,
                     "Die Datei ist hier und von einer anderen Anwendung verändert worden!\nWenn Sie sie speichern, "
                     "gehen die Änderungen der anderen Anwendung verloren."},
                    {DocMsg::EmptyFile, "Die Datei \"%s\" ist leer!"},
                    {DocMsg::UnknownFormat, "Das Format \"%s\" ist nicht vorhanden!"},
                    {DocMsg::Writing, "Schreibe:"},
                    {DocMsg::Reading, "Lese %s:"},
                    {DocMsg::ImportDriverFailed, "Der Import-Treiber %s konnte nicht initialisiert werden!"},
                    {DocMsg::SaveChanges, "Änderungen in %s speichern?"},
                    {DocMsg::ReservedExtension,
                     "Der Text kann nicht als \"%s\" gespeichert werden.\nDie Endung .sce ist der Datei mit seinen "
                     "Markierungen vorbehalten."},
                });

}  // namespace
