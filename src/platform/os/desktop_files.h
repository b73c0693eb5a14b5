// The files by which the desktop learns which program opens which files: MIME packages with the globs of file names,
// desktop entries, and the user's choice of default programs. All in the user's own folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The MIME type that the suite gives to files with the extension (".x83"): "application/x-vun-lv-x83".
std::string LvFileMimeType(std::string_view extension);

std::filesystem::path DesktopApplicationsFolder();  // $XDG_DATA_HOME/applications
std::filesystem::path MimePackagesFolder();         // $XDG_DATA_HOME/mime/packages

// A text for a key of a desktop entry, from Windows-1252: on one line, with the backslash escaped.
std::string DesktopEntryText(std::string_view ansi);
// The program of an Exec key, quoted so that nothing in its path is expanded.
std::string DesktopExecProgram(const std::filesystem::path& program);

struct MimeGlob {
    std::string type;
    std::string extension;  // Windows-1252, with its dot
    std::string comment;    // Windows-1252, may be empty
};
std::string MimePackageXml(const std::vector<MimeGlob>& globs);

// Writes the file, with its folders, unless it holds these bytes already. False when it fails; sets `changed` when
// it wrote.
bool WriteDesktopFile(const std::filesystem::path& path, std::string_view bytes, bool& changed);

// The desktop reads its caches; a missing tool leaves them to the next login.
void RefreshDesktopCaches();

}  // namespace os
