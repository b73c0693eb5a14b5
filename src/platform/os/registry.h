// The user's registry: one file of keys such as "Software\VUN\VUN-Kavro\Sprache", each with named text values.
// Names ignore case; the empty name is a key's default value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

std::filesystem::path RegistryPath();

std::optional<std::string> RegistryGet(std::string_view key, std::string_view name);
bool RegistrySet(std::string_view key, std::string_view name, std::string_view value);
// A 32-bit number, kept apart from a text that looks like one.
std::optional<std::uint32_t> RegistryGetNumber(std::string_view key, std::string_view name);
bool RegistrySetNumber(std::string_view key, std::string_view name, std::uint32_t value);
bool RegistryRemoveValue(std::string_view key, std::string_view name);

// The names of the keys directly below a key, in the order they were first written.
std::vector<std::string> RegistrySubkeys(std::string_view key);

// Both take in the keys below it.
bool RegistryHasKey(std::string_view key);
bool RegistryRemoveKey(std::string_view key);

}  // namespace os
