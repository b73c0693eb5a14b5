// Starts other programs, always by argument vector. A call that fails leaves the reason in errno.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The file behind a program's name in the settings. "vunview.exe" is our VunView in any case and any folder, and
// "notepad.exe" the desktop's own choice. Other names stay; a bare one is looked up in PATH at the start.
std::filesystem::path ProgramFile(const std::filesystem::path& name);

// Does not wait for the program, which outlives us and needs no reaping. The desktop's opener is watched for a moment:
// when it finds no program for the file, the start fails with ENOPKG. Without a folder it starts in ours.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments = {},
                  const std::filesystem::path& folder = {});

// Runs a program to its end and returns what it wrote to standard output, at most `limit` bytes; nothing when it
// could not be started or did not end with 0.
std::optional<std::string> ProgramOutput(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments, std::size_t limit = 1 << 16);

// Opens an absolute path or a web address with the program that the user chose for it.
bool OpenWithDesktop(std::string_view target);

// Whether a window can be opened: the environment names a display, or Qt is to draw off screen.
bool HasDisplay();
// Whether someone can see a window and answer it: a display that is not one of Qt's platforms without a screen.
bool HasScreen();

std::string ComputerName();
std::string UserName();

}  // namespace os
