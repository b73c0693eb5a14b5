// Files in UTF-16, with a byte-order mark or without, which the line formats do not read.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/document/scan_importer.h"

// The start of a text in UTF-16, told by its byte-order mark or by a zero in every other byte, in the ANSI code page
// and cut at its last line end; nothing for any other text.
std::optional<std::string> DecodedUtf16Start(std::string_view bytes);

// For a file in UTF-16: the type that the probe finds in its decoded start, and that UTF-16 is why it was not taken.
// Nothing to say for a file in any other encoding, or in one that the probe does not take decoded either.
ImportRefusal ExplainUtf16(const std::filesystem::path& path,
                           const std::function<DocTypeCode(const std::filesystem::path& decoded)>& probe);
