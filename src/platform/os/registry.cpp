#include "platform/os/registry.h"

#include <algorithm>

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

bool RegistryRemoveValue(std::string_view key, std::string_view name) {
    return Registry().RemoveKey(key, StoredName(name));
}

bool RegistryHasKey(std::string_view key) {
    return std::ranges::any_of(Registry().Sections(), [&](const auto& known) { return IsAtOrBelow(known, key); });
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
