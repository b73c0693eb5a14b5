// Settings in profile (ini) files. Reads are cached; put an os::IniBatch around many writes.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/os/ini_file.h"

chain VunProfileGetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          const std::filesystem::path& profile);
bool VunProfilePutString(std::string_view section, std::string_view key, std::string_view value,
                         const std::filesystem::path& profile);

int VunProfileGetInt(std::string_view section, std::string_view key, int defaultValue,
                     const std::filesystem::path& profile);
bool VunProfilePutInt(std::string_view section, std::string_view key, int value, const std::filesystem::path& profile);

// A path is stored as the file system's own bytes, so that none of its letters is lost.
std::filesystem::path VunProfileGetPath(std::string_view section, std::string_view key,
                                        const std::filesystem::path& defaultValue,
                                        const std::filesystem::path& profile);
bool VunProfilePutPath(std::string_view section, std::string_view key, const std::filesystem::path& value,
                       const std::filesystem::path& profile);

std::vector<chain> VunProfileGetKeys(std::string_view section, const std::filesystem::path& profile);
bool VunProfileDeleteKey(std::string_view section, std::string_view key, const std::filesystem::path& profile);
bool VunProfileDeleteSection(std::string_view section, const std::filesystem::path& profile);
