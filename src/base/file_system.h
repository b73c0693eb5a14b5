// Files and folders by name, and the messages about them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/chain.h"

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

// The numbers of the messages about files; each takes the file's name.
namespace FileMsg {
enum : int {
    CannotOpen = 9001,
    CannotClose = 9002,
    CannotCreate = 9003,
    CannotRemove = 9004,
    CannotRead = 9011,
    CannotWrite = 9012,
    CannotCopy = 9014,
    CannotLock = 9015,
    CannotUnlock = 9016,
    EarlyEnd = 9017,
    CannotResize = 9018,
    NoTemporary = 9023,
    CannotCreateDir = 9061,
    CannotRemoveDir = 9062,
    CannotChangeDir = 9063,
    NoCurrentDir = 9064,
    NoSpecialFolder = 9069,
};
}  // namespace FileMsg

// The numbered text with the names, and on a further line the last OS error, if there is one.
chain VunFileErrMsg(int number, const std::filesystem::path& name, bool show);
chain VunFileErrMsg2(int number, const std::filesystem::path& first, const std::filesystem::path& second, bool show);

// For a call that just failed and left errno: stores that, shows the message if asked, and answers false.
bool VunFileFailed(int number, const std::filesystem::path& name, bool show = true);

// The thread's last OS error is an errno value.
inline constexpr int kNoOsError = -1;
int VunFileGetLastOsError();
void VunFileSetLastOsError(int error);
chain VunFileGetLastOsErrorStr();
