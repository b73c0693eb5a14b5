// Reads plain text, from a file or the clipboard, behind the lines of a document.
#pragma once

#include <filesystem>
#include <string_view>

class CScanDoc;
struct CScanDocType;

// The companion file's marks come along. An empty document also takes its format, and `type` learns the character set.
bool LoadTextFile(CScanDoc& document, const std::filesystem::path& path, CScanDocType& type);

// Appends the text of an RTF document from the clipboard.
bool LoadClipboardRtf(CScanDoc& document, std::string_view rtf);
