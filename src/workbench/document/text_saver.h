// Writes a document as plain text with its companion file.
#pragma once

#include <filesystem>

class CScanDoc;

// `writeFlags` is a conversion of LineFlags. Neither file is replaced before both are written; a failure is reported.
bool SaveTextFile(CScanDoc& document, const std::filesystem::path& path, unsigned writeFlags);
