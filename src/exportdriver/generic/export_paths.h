// The files that an export writes, and the rule that none of them is one it reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/texts/text_table.h"

// Empty when the export goes to a device or a pipe, beside which a protocol has no place.
std::filesystem::path ProtocolPathOf(const std::filesystem::path& exportPath, std::string_view extension);

// What an export reads. Each may be empty.
struct ExportInputs {
    std::filesystem::path lv;         // the scanned document
    std::filesystem::path source;     // the file that it was imported from
    std::filesystem::path companion;  // of a text, with the marks taught on it
};

// The message (ExportMsg::FileIsLv, FileIsCompanion, FileIsProtocol, ProtocolIsLv or ProtocolIsCompanion) when the
// export or its protocol would be written onto a file that is read, or onto each other.
std::optional<TextId> FindPathClash(const ExportInputs& inputs, const std::filesystem::path& exportPath,
                                    const std::filesystem::path& protocolPath);

// The proposal itself, unless the export would be written onto a file that it reads: then the first free name
// "<name>_1.<extension>", "<name>_2.<extension>", … beside it.
std::filesystem::path FreeExportPath(const ExportInputs& inputs, const std::filesystem::path& proposal);
