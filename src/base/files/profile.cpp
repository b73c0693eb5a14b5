#include "base/files/profile.h"

#include "platform/os/code_page.h"

namespace fs = std::filesystem;

chain VunProfileGetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          const fs::path& profile) {
    return os::IniFile(profile).Get(section, key).value_or(std::string(defaultValue));
}

bool VunProfilePutString(std::string_view section, std::string_view key, std::string_view value,
                         const fs::path& profile) {
    return os::IniFile(profile).Set(section, key, value);
}

int VunProfileGetInt(std::string_view section, std::string_view key, int defaultValue, const fs::path& profile) {
    return os::IniFile(profile).GetInt(section, key, defaultValue);
}

bool VunProfilePutInt(std::string_view section, std::string_view key, int value, const fs::path& profile) {
    return VunProfilePutString(section, key, std::to_string(value), profile);
}

fs::path VunProfileGetPath(std::string_view section, std::string_view key, const fs::path& defaultValue,
                           const fs::path& profile) {
    const std::optional<std::string> value = os::IniFile(profile).Get(section, key);
    if (!value) {
        return defaultValue;
    }
    // A path that was entered by hand may be in the code page of the rest of the file.
    std::error_code error;
    return IsValidUtf8(*value) || fs::exists(*value, error) ? fs::path(*value) : PathFromAnsi(*value);
}

bool VunProfilePutPath(std::string_view section, std::string_view key, const fs::path& value, const fs::path& profile) {
    return VunProfilePutString(section, key, value.native(), profile);
}

std::vector<chain> VunProfileGetKeys(std::string_view section, const fs::path& profile) {
    const std::vector<std::string> keys = os::IniFile(profile).Keys(section);
    return {keys.begin(), keys.end()};
}

bool VunProfileDeleteKey(std::string_view section, std::string_view key, const fs::path& profile) {
    return os::IniFile(profile).RemoveKey(section, key);
}

bool VunProfileDeleteSection(std::string_view section, const fs::path& profile) {
    return os::IniFile(profile).RemoveSection(section);
}
