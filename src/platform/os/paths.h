// Where the suite and the user's folders lie.
#pragma once

#include <filesystem>
#include <string>

namespace os {

// The running program, and the folders of the tree it belongs to.
const std::filesystem::path& ProgramPath();
std::filesystem::path ProgramFolder();
std::filesystem::path InstalledProgramsFolder();  // <prefix>/bin
std::filesystem::path LibraryFolder();            // <prefix>/lib/vun-kavro
std::filesystem::path DataFolder();               // <prefix>/share/vun-kavro, read-only

// The user's folders. They follow the environment at each call and need not exist.
std::filesystem::path HomeFolder();
std::filesystem::path DocumentsFolder();  // the home folder where the desktop names none
std::filesystem::path ConfigHome();       // $XDG_CONFIG_HOME
std::filesystem::path DataHome();         // $XDG_DATA_HOME
std::filesystem::path TempFolder();

// Links in it are kept. The path itself where the current folder is unknown.
std::filesystem::path AbsolutePath(const std::filesystem::path& path);

// Whether both name one file: by the file system where it exists, else by the resolved names.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// Whether writing the one would destroy the other. A device or pipe, such as /dev/null, may serve as both.
bool IsSameStoredFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The absolute path of the file that a link finally names, even where that file is yet to be created.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// The path itself if it exists, else its sibling whose name differs in case only, else the path itself.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

// The last part of a path in the settings, which may have been written with backslashes.
std::filesystem::path SettingFileName(const std::filesystem::path& path);

// The name with the letters of Windows-1252 in lower case, to compare it and for nothing else.
std::string FoldedName(const std::filesystem::path& name);

}  // namespace os
