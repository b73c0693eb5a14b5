/*
 * Turns the shell extension entries in the registry into desktop entries and MIME packages, so
 * that a file manager offers the registered programs for their file types. LoadLvShellExtEntries
 * reads the entries and drops incomplete or disabled ones; the text functions build the content
 * and the path functions the file names. DllRegisterServer writes both files for each entry, then
 * removes those left from earlier entries, and rebuilds the desktop's caches only if something
 * changed. DllUnregisterServer removes them all. Files are recognised as belonging here by their
 * name prefix alone.
 */
#include "companions/shellext/lv_shell_ext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "platform/os/code_page.h"
#include "platform/os/desktop_files.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntriesKey = "Software\\VUN\\LvShellExtension";
constexpr std::string_view kClassesKey = "Software\\Classes\\";
// Both sides depend on this prefix: EntryFileName starts each name with it, and RemoveDesktopFiles
// deletes whatever carries it. Files written under an old prefix would no longer be found after a
// change.
constexpr std::string_view kFilePrefix = "vun-lvshellext-";
// Texts longer than the buffers of the registry readers count as missing.
constexpr std::size_t kTextLimit = 1022;
// The open command ends in a blank and "%1" in quotes.
constexpr std::size_t kArgumentLength = 5;

std::optional<std::string> ReadText(std::string_view key, std::string_view name) {
    std::optional<std::string> text = os::RegistryGet(key, name);
    return text && text->size() <= kTextLimit ? text : std::nullopt;
}

std::string ClassKey(std::string_view fileClass) {
    return std::string(kClassesKey) + std::string(fileClass);
}

// Only the number 0 switches a class off; a text "0" does not.
bool IsShellExtensionAllowed(std::string_view fileClass) {
    // A missing value compares unequal to 0, so classes are allowed unless they are switched off.
    return os::RegistryGetNumber(ClassKey(fileClass), "UseVunShellExtension") != 0U;
}

// Written one after the other (".d83.x83") or each ended by "|" (".d83|.x83|").
std::vector<std::string> SplitExtensions(std::string_view list) {
    std::vector<std::string> extensions;
    std::string current;
    for (const char c : list) {
        // A dot or bar ends the extension before it. The size check drops a lone ".", as in
        // "..d83", and the nothing that lies between "|" and the next dot.
        if ((c == '.' || c == '|') && current.size() > 1) {
            extensions.push_back(os::FoldedName(current));
        }
        if (c == '.' || c == '|') {
            // Only a dot opens a new extension. After a bar current is empty, and characters are
            // ignored until the next dot, so "d83|.x83" yields just ".x83".
            current = c == '.' ? "." : "";
        } else if (!current.empty() && c != ' ') {
            current += c;
        }
    }
    // The last extension has no separator after it in the form ".d83.x83", so it is added here.
    if (current.size() > 1) {
        extensions.push_back(os::FoldedName(current));
    }
    return extensions;
}

// Gives nothing as soon as one required text is missing or the class is switched off; the caller
// then skips the entry.
std::optional<LvShellExtEntry> LoadEntry(const std::string& name, int offset) {
    const std::string key = std::string(kEntriesKey) + "\\" + name;
    const auto menuText = ReadText(key, "TextContextEntry");
    const auto fileClass = ReadText(key, "Class");
    if (!menuText || !fileClass || !IsShellExtensionAllowed(*fileClass)) {
        return std::nullopt;
    }
    const auto command = ReadText(ClassKey(*fileClass) + "\\shell\\open\\command", "");
    const auto extensions = ReadText(key, "PossibleExt");
    // At least one character must be left for the program once the argument is cut off.
    if (!command || command->size() < kArgumentLength + 1 || !extensions) {
        return std::nullopt;
    }
    return LvShellExtEntry{.key = name,
                           .menuText = *menuText,
                           .fileClass = *fileClass,
                           .program = GetOpenCommandProgram(*command),
                           .extensions = SplitExtensions(*extensions),
                           .offset = offset};
}

std::string EntryFileName(const LvShellExtEntry& entry) {
    std::string name(kFilePrefix);
    for (const char c : os::FoldedName(entry.key)) {
        // Blanks, slashes and other special characters in a registry key become "-", so the name
        // stays a single file name inside its folder.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return name;
}

std::string MimePackage(const LvShellExtEntry& entry) {
    std::vector<os::MimeGlob> globs;
    for (const std::string& extension : entry.extensions) {
        globs.push_back({.type = os::LvFileMimeType(extension), .extension = extension, .comment = {}});
    }
    return os::MimePackageXml(globs);
}

// Those of every entry but the kept ones, also of an entry that is gone from the registry. True when there were any.
bool RemoveDesktopFiles(const std::vector<fs::path>& kept = {}) {
    bool removed = false;
    for (const fs::path& folder : {os::DesktopApplicationsFolder(), os::MimePackagesFolder()}) {
        std::error_code error;
        // A folder that does not exist sets the error at once and the loop is skipped, which
        // counts as nothing to remove.
        for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
            if (file->path().filename().native().starts_with(kFilePrefix) &&
                std::ranges::find(kept, file->path()) == kept.end()) {
                std::error_code ignored;
                // A file that cannot be deleted is passed over and does not count as removed.
                removed |= fs::remove(file->path(), ignored);
            }
        }
    }
    return removed;
}

}  // namespace

std::vector<LvShellExtEntry> LoadLvShellExtEntries() {
    std::vector<LvShellExtEntry> entries;
    for (const std::string& name : os::RegistrySubkeys(kEntriesKey)) {
        // The offset is the number of entries accepted so far, so skipped ones leave no gaps: if
        // the second of three is dropped, the others get 0 and 1.
        if (auto entry = LoadEntry(name, static_cast<int>(entries.size()))) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

fs::path GetOpenCommandProgram(std::string_view command) {
    // Cuts the five characters of the argument off the end without looking at them, then takes off
    // the quotes around the program. A command shorter than that gives an empty path, because the
    // length to cut is limited to its size.
    std::string_view program = command.substr(0, command.size() - std::min(command.size(), kArgumentLength));
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
        program = program.substr(1, program.size() - 2);
    }
    return fs::path(program);
}

std::string LvShellExtDesktopEntry(const LvShellExtEntry& entry) {
    std::string name;
    for (const char c : entry.menuText) {
        // In a menu text "&" marks the access key, which a desktop entry's name does not have:
        // "&Open" becomes "Open".
        if (c != '&') {
            name += c;
        }
    }
    std::string types;
    for (const std::string& extension : entry.extensions) {
        // The list in a desktop entry ends each type with a semicolon, the last one included.
        types += os::LvFileMimeType(extension) + ";";
    }
    // The file manager hands the file over as one argument of its own.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           os::DesktopEntryText(name) +
           "\n"
           "Exec=" +
           os::DesktopExecProgram(entry.program) +
           " %f\n"
           "MimeType=" +
           types +
           "\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

fs::path LvShellExtDesktopFile(const LvShellExtEntry& entry) {
    return os::DesktopApplicationsFolder() / (EntryFileName(entry) + ".desktop");
}

fs::path LvShellExtMimePackage(const LvShellExtEntry& entry) {
    return os::MimePackagesFolder() / (EntryFileName(entry) + ".xml");
}

int DllRegisterServer() {
    try {
        std::vector<fs::path> written;
        bool changed = false;
        for (const LvShellExtEntry& entry : LoadLvShellExtEntries()) {
            // Both paths are noted before writing, the package second to last and the desktop file
            // last, which is how the next lines address them. RemoveDesktopFiles later spares
            // exactly these.
            written.insert(written.end(), {LvShellExtMimePackage(entry), LvShellExtDesktopFile(entry)});
            if (!os::WriteDesktopFile(written.end()[-2], MimePackage(entry), changed) ||
                !os::WriteDesktopFile(written.back(), LvShellExtDesktopEntry(entry), changed)) {
                // EIO stands in when errno is 0, since a result of 0 would mean success.
                return errno ? errno : EIO;
            }
        }
        // The desktop's caches are rebuilt only when something has changed, since that takes a while.
        if (RemoveDesktopFiles(written) || changed) {
            os::RefreshDesktopCaches();
        }
        return 0;
    } catch (...) {
        return ENOMEM;
    }
}

int DllUnregisterServer() {
    try {
        // Called without a list, so nothing is kept. When there was nothing to remove, the caches
        // are left as they are.
        if (RemoveDesktopFiles()) {
            os::RefreshDesktopCaches();
        }
        return 0;
    } catch (...) {
        return ENOMEM;
    }
}
