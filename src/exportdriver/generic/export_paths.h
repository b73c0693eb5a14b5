// The files that an export writes, and the rule that none of them is one it reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/texts/text_table.h"

// Empty when the export goes to a device or a pipe, beside which a protocol has no place.
std::filesystem::path ProtocolPathOf(const std::filesystem::path& exportPath, std::string_view extension);

// The message (ExportMsg::FileIsLv, FileIsProtocol or ProtocolIsLv) when two of the files are one.
std::optional<TextId> FindPathClash(const std::filesystem::path& lvPath, const std::filesystem::path& exportPath,
                                    const std::filesystem::path& protocolPath);
