/*
 * Turns the result of a failed create, open or save into a German sentence and shows it. The error
 * kind selects a text with numbered placeholders, Fill puts in the path and the system's details,
 * and ShowDbText displays the outcome.
 */
#include "formatdb/records/file_messages.h"

#include <fmt/format.h>

#include "formatdb/messages.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

namespace {

// {0} is the file, {1} the system's text, {2} its code and {3} the drive.

std::string_view CreateFailureText(StorageError error) {
    // Kinds without a sentence of their own fall to the default, which shows the system's text and
    // its code in hexadecimal: 32 appears as 0x20.
    switch (error) {
        case StorageError::AccessDenied: return "Die Datei \"{0}\" konnte nicht unter diesem Namen erstellt werden.";
        case StorageError::OutOfMemory:
            return "Die Datei \"{0}\" konnte nicht erstellt werden, da zu wenig Speicherplatz vorhanden ist.";
        case StorageError::WrongFormat: return "Beim Erstellen der Datei \"{0}\" ist ein Fehler aufgetreten";
        default: return "Beim Erstellen der Datei \"{0}\" ist folgender Fehler aufgetreten:\n{1} (0x{2:X})";
    }
}

// The result is only a view, so a text has to outlive the call. Texts with umlauts carry _ansi,
// those in plain ASCII do without.
std::string_view OpenFailureText(StorageError error) {
    switch (error) {
        case StorageError::NotFound: return "Die Datei \"{0}\" konnte nicht gefunden werden.";
        case StorageError::AccessDenied: return "Der Zugriff auf die Datei \"{0}\" wurde verweigert.";
        case StorageError::OutOfMemory:
            return "Die Datei \"{0}\" konnte nicht geöffnet werden, da zu wenig Speicherplatz vorhanden ist."_ansi;
        case StorageError::WrongFormat: return "Die Datei \"{0}\" hat nicht das richtige Datenformat.";
        case StorageError::DriveNotReady: return "Das Laufwerk {3} ist nicht bereit.";
        default: return "Beim Öffnen der Datei \"{0}\" ist folgender Fehler aufgetreten:\n{1} (0x{2:X})"_ansi;
    }
}

std::string Fill(std::string_view text, const std::filesystem::path& path, StorageResult result) {
    // The text is chosen while running, so fmt cannot check it at compile time and a malformed
    // placeholder would throw. All four values are passed each time; a text uses those it names,
    // and fmt ignores the rest. For D:\data\a.db, {3} becomes D:\.
    return fmt::format(fmt::runtime(text), PathForDisplay(path), os::ErrorText(result.systemCode), result.systemCode,
                       PathForDisplay(path.root_path()));
}

}  // namespace

void ReportCreateFailure(const std::filesystem::path& path, StorageResult result) {
    ShowDbText(Fill(CreateFailureText(result.error), path, result));
}

void ReportOpenFailure(const std::filesystem::path& path, StorageResult result) {
    ShowDbText(Fill(OpenFailureText(result.error), path, result));
}

void ReportCommitFailure(const std::filesystem::path& path, StorageResult result) {
    // A system code says more than the error kind, so it is preferred. With code 0 there is
    // nothing to print, and the sentence for a failed opening gives the reason.
    const std::string_view reason = result.systemCode != 0 ? "{1} (0x{2:X})" : OpenFailureText(result.error);
    ShowDbText(Fill("Die Änderungen an der Datei \"{0}\" konnten nicht gespeichert werden:\n"_ansi, path, result) +
               Fill(reason, path, result));
}
