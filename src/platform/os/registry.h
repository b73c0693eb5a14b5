// The user's registry: one file of keys such as "Software\VUN\VUN-Kavro\Sprache", each with named text values.
// Names ignore case; the empty name is a key's default value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os {

std::filesystem::path RegistryPath();

std::optional<std::string> RegistryGet(std::string_view key, std::string_view name);
bool RegistrySet(std::string_view key, std::string_view name, std::string_view value);
bool RegistryRemoveValue(std::string_view key, std::string_view name);

// Both take in the keys below it.
bool RegistryHasKey(std::string_view key);
bool RegistryRemoveKey(std::string_view key);

}  // namespace os
