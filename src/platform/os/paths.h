// Where the suite and the user's folders lie, and paths as they appear in texts and settings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// The running program, and the folders of the tree it belongs to.
const std::filesystem::path& ProgramPath();
std::filesystem::path ProgramFolder();  // <prefix>/bin
std::filesystem::path LibraryFolder();  // <prefix>/lib/vun-kavro
std::filesystem::path DataFolder();     // <prefix>/share/vun-kavro, read-only

// The user's folders. They follow the environment at each call and need not exist.
std::filesystem::path HomeFolder();
std::filesystem::path DocumentsFolder();  // the home folder where the desktop names none
std::filesystem::path ConfigHome();       // $XDG_CONFIG_HOME
std::filesystem::path DataHome();         // $XDG_DATA_HOME
std::filesystem::path CacheHome();        // $XDG_CACHE_HOME
std::filesystem::path TempFolder();

// Whether both name one file: by the file system where it exists, else by the resolved names.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The path itself if it exists, else its sibling whose name differs in case only, else the path itself.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

// Windows-1252, to be shown. There is no way back: other letters are lost.
std::string DisplayPath(const std::filesystem::path& path);

// A path from Windows-1252 text, such as a name inside an LV. Backslashes become separators.
std::filesystem::path PathFromText(std::string_view text);

}  // namespace os
