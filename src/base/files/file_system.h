// Files and folders by name, and the messages about them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/chain.h"
#include "base/files/file_texts.h"

bool VunFileCreate(const std::filesystem::path& name, unsigned flags, bool showError);
bool VunFileRemove(const std::filesystem::path& name);
std::int64_t VunFileSizeGet(const std::filesystem::path& name);  // -1 on failure
std::int64_t VunFileTimeGet(const std::filesystem::path& name);  // seconds since 1970, 0 on failure
bool VunFileTestExist(const std::filesystem::path& name);
// Whether the file can be opened and its first byte locked.
bool VunFileTestShare(const std::filesystem::path& name);
std::filesystem::path VunFileNameCat(const std::filesystem::path& directory, const std::filesystem::path& name,
                                     std::string_view extension);

bool VunDirTestExist(const std::filesystem::path& name);
bool VunDirCreate(const std::filesystem::path& name);
bool VunDirRemove(const std::filesystem::path& name);
bool VunDirChange(const std::filesystem::path& name);
std::filesystem::path VunDirCurGet();  // empty on failure

// The numbered text with the names, and on a further line the last OS error, if there is one.
chain VunFileErrMsg(TextId number, const std::filesystem::path& name, bool show);
chain VunFileErrMsg2(TextId number, const std::filesystem::path& first, const std::filesystem::path& second, bool show);

// For a call that just failed and left errno: stores that, shows the message if asked, and answers false.
bool VunFileFailed(TextId number, const std::filesystem::path& name, bool show = true);

// The thread's last OS error is an errno value.
inline constexpr int kNoOsError = -1;
int VunFileGetLastOsError();
void VunFileSetLastOsError(int error);
chain VunFileGetLastOsErrorStr();
