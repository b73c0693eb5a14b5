// VunLvShellExt offers the programs of the suite in the file manager for the LV files they open. Each program names
// itself below "Software\VUN\LvShellExtension" of the user's registry; registering turns each of these entries into
// a desktop entry for the file types of its extensions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct LvShellExtEntry {
    std::string key;        // the entry's subkey, such as "VUN-Kavro"
    std::string menuText;   // Windows-1252, with "&" before the access key
    std::string fileClass;  // the class whose open command starts the program
    std::filesystem::path program;
    std::vector<std::string> extensions;  // lower case, with their dots
    int offset = 0;
};

// The entries that are complete, switched on and whose class has an open command, in the order they were written.
std::vector<LvShellExtEntry> LoadLvShellExtEntries();

// The program of an open command written as the program, a blank and "%1" in quotes. The program may be quoted.
std::filesystem::path GetOpenCommandProgram(std::string_view command);

// The desktop entry of an entry, in UTF-8.
std::string LvShellExtDesktopEntry(const LvShellExtEntry& entry);

// Where the desktop entry and the MIME types of an entry go.
std::filesystem::path LvShellExtDesktopFile(const LvShellExtEntry& entry);
std::filesystem::path LvShellExtMimePackage(const LvShellExtEntry& entry);

// 0 on success, else the errno of the failure.
extern "C" __attribute__((visibility("default"))) int DllRegisterServer();
extern "C" __attribute__((visibility("default"))) int DllUnregisterServer();
