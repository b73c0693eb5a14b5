// The small file in which KJEware hands an LV over: an ini file whose section [KJEware] names the LV and the logon.
// Apart from the driver, so that a file can be told without loading ODBC.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

constexpr std::string_view kKjeWareName = "KJEware";

std::optional<std::string> HandOffValue(const std::filesystem::path& path, std::string_view key);

// Whether the file is a hand-off: a few lines that name a version.
bool IsKjeWareHandOff(const std::filesystem::path& path);
