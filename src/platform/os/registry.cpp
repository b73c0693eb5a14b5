#include "platform/os/registry.h"

#include <algorithm>
#include <charconv>

#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace os {
namespace {

IniFile Registry() {
    return IniFile(RegistryPath());
}

std::string_view StoredName(std::string_view name) {
    return name.empty() ? "@" : name;
}

bool IsAtOrBelow(std::string_view candidate, std::string_view key) {
    return StartsWithNoCase(candidate, key) && (candidate.size() == key.size() || candidate[key.size()] == '\\');
}

// How a number is told from a text: as in the export files of the registry, eight hexadecimal digits.
constexpr std::string_view kNumberPrefix = "dword:";

}  // namespace

std::filesystem::path RegistryPath() {
    return ConfigHome() / "VUN/Registry.ini";
}

std::optional<std::string> RegistryGet(std::string_view key, std::string_view name) {
    return Registry().Get(key, StoredName(name));
}

bool RegistrySet(std::string_view key, std::string_view name, std::string_view value) {
    std::error_code ignored;
    std::filesystem::create_directories(RegistryPath().parent_path(), ignored);
    return Registry().Set(key, StoredName(name), value);
}

std::optional<std::uint32_t> RegistryGetNumber(std::string_view key, std::string_view name) {
    const std::optional<std::string> text = RegistryGet(key, name);
    if (!text || !text->starts_with(kNumberPrefix) || text->size() != kNumberPrefix.size() + 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data() + kNumberPrefix.size(), end, value, 16);
    return error == std::errc{} && stop == end ? std::optional(value) : std::nullopt;
}

bool RegistrySetNumber(std::string_view key, std::string_view name, std::uint32_t value) {
    char digits[8];
    const auto [stop, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
    const std::string hex(digits, stop);
    return RegistrySet(key, name, std::string(kNumberPrefix) + std::string(8 - hex.size(), '0') + hex);
}

bool RegistryRemoveValue(std::string_view key, std::string_view name) {
    return Registry().RemoveKey(key, StoredName(name));
}

bool RegistryHasKey(std::string_view key) {
    return std::ranges::any_of(Registry().Sections(), [&](const auto& known) { return IsAtOrBelow(known, key); });
}

std::vector<std::string> RegistrySubkeys(std::string_view key) {
    std::vector<std::string> subkeys;
    for (const std::string& known : Registry().Sections()) {
        if (known.size() <= key.size() + 1 || !IsAtOrBelow(known, key)) {
            continue;
        }
        const std::string_view below = std::string_view(known).substr(key.size() + 1);
        const std::string name(below.substr(0, below.find('\\')));
        if (std::ranges::none_of(subkeys, [&](const std::string& seen) { return EqualsNoCase(seen, name); })) {
            subkeys.push_back(name);
        }
    }
    return subkeys;
}

bool RegistryRemoveKey(std::string_view key) {
    IniBatch batch;
    const IniFile registry = Registry();
    for (const std::string& known : registry.Sections()) {
        if (IsAtOrBelow(known, key)) {
            registry.RemoveSection(known);
        }
    }
    return batch.Commit();
}

}  // namespace os
