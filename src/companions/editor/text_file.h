// A text file in one of the editor's two display modes: the ANSI or the OEM code page.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string_view>

enum class DisplayMode { Ansi = 1, Oem = 2 };

struct EditorText {
    QString text;      // lines end in "\n"
    bool crLf = true;  // how the lines of the file end; a file without line ends gets CR LF
};

// Characters that the code page lacks become the nearest letter or "?".
EditorText DecodeText(std::string_view bytes, DisplayMode mode);
std::string EncodeText(const EditorText& text, DisplayMode mode);

// Nothing, with errno set, when the file cannot be read.
std::optional<EditorText> ReadTextFile(const std::filesystem::path& path, DisplayMode mode);
// The file is replaced whole or not at all; errno tells why not.
bool WriteTextFile(const std::filesystem::path& path, const EditorText& text, DisplayMode mode);
