/*
 * Wraps the system's calls on files and folders, turning failures into plain return values. Where
 * a failure is to be reported, VunFileFailed stores errno for the thread, and the message
 * functions then append the stored reason to their text. Code that calls those functions directly
 * has to store the error first, or the reason of an earlier failure is appended. The queries for
 * size, time and existence neither store an error nor show one.
 */
#include "base/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/file_io.h"

namespace fs = std::filesystem;

namespace {

thread_local int lastOsError = kNoOsError;

chain WithOsError(chain text, bool show) {
    if (const chain reason = VunFileGetLastOsErrorStr(); !reason.IsEmpty()) {
        text << '\n' << reason;
    }
    if (show) {
        VunMsgError(Msg::Verbatim, text);
    }
    return text;
}

}  // namespace

bool VunFileCreate(const fs::path& name, unsigned flags, bool showError) {
    if (flags & FileOpen::KeepExisting) {
        // O_EXCL makes the test for an existing file and the creation one step. An existing file
        // gives false without a message.
        const bool created = static_cast<bool>(os::Descriptor::Open(name, O_WRONLY | O_CREAT | O_EXCL));
        return created || VunFileFailed(FileMsg::CannotCreate, name, showError && errno != EEXIST);
    }
    // Silent, so that a failure is shown once, below, and only if the caller wants it.
    VunFilePtr file = VunFileOpen(name, flags | FileOpen::Create | FileOpen::Silent);
    if (!VunFileClose(file)) {
        VunFileErrMsg(FileMsg::CannotCreate, name, showError);
        return false;
    }
    return true;
}

bool VunFileRemove(const fs::path& name) {
    return unlink(name.c_str()) == 0 || VunFileFailed(FileMsg::CannotRemove, name);
}

std::int64_t VunFileSizeGet(const fs::path& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0 ? status.st_size : -1;
}

// Answers 0 on failure; a link gives the time of its target.
std::int64_t VunFileTimeGet(const fs::path& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0 ? status.st_mtime : 0;
}

bool VunFileTestExist(const fs::path& name) {
    std::error_code error;
    return fs::is_regular_file(name, error);
}

bool VunFileTestShare(const fs::path& name) {
    const VunFilePtr file = VunFileOpen(name, FileOpen::Read | FileOpen::DenyNone);
    return file && VunFileLock(*file, FileOrigin::Start, 1);
}

// Joins text, not paths: "a", "b" and "txt" give "a/b.txt", and an absolute name does not displace
// the directory as it would with the path operator.
fs::path VunFileNameCat(const fs::path& directory, const fs::path& name, std::string_view extension) {
    std::string text = directory;
    if (!text.empty() && !name.empty() && !text.ends_with('/')) {
        text += '/';
    }
    text += name;
    if (!extension.empty()) {
        text.append(".").append(extension);
    }
    return text;
}

bool VunDirTestExist(const fs::path& name) {
    std::error_code error;
    return fs::is_directory(name, error);
}

bool VunDirCreate(const fs::path& name) {
    // The process's umask still takes bits from these permissions. The parent must exist, and a
    // folder already there is a failure.
    return mkdir(name.c_str(), ACCESSPERMS) == 0 || VunFileFailed(FileMsg::CannotCreateDir, name);
}

bool VunDirRemove(const fs::path& name) {
    return rmdir(name.c_str()) == 0 || VunFileFailed(FileMsg::CannotRemoveDir, name);
}

bool VunDirChange(const fs::path& name) {
    const fs::path directory = WithoutLeadingBlanks(name.native());
    // A blank name succeeds and changes nothing. The change holds for the whole process.
    return directory.empty() || chdir(directory.c_str()) == 0 || VunFileFailed(FileMsg::CannotChangeDir, directory);
}

fs::path VunDirCurGet() {
    std::error_code error;
    fs::path directory = fs::current_path(error);
    if (error) {
        // The reason comes in `error`, not reliably in errno, so VunFileFailed would not do here.
        VunFileSetLastOsError(error.value());
        VunFileErrMsg(FileMsg::NoCurrentDir, {}, true);
    }
    return directory;
}

chain VunFileErrMsg(TextId number, const fs::path& name, bool show) {
    return VunFileErrMsg2(number, name, {}, show);
}

chain VunFileErrMsg2(TextId number, const fs::path& first, const fs::path& second, bool show) {
    return WithOsError(VunResChainArgGet(number, first, second), show);
}

bool VunFileFailed(TextId number, const fs::path& name, bool show) {
    // Must come first, since building the message may change errno.
    VunFileSetLastOsError(errno);
    VunFileErrMsg(number, name, show);
    return false;
}

int VunFileGetLastOsError() {
    return lastOsError;
}

void VunFileSetLastOsError(int error) {
    lastOsError = error > 0 ? error : kNoOsError;
}

chain VunFileGetLastOsErrorStr() {
    if (lastOsError == kNoOsError) {
        return {};
    }
    const chain text = os::ErrorText(lastOsError);
    // Without a text for the error, its number is given instead.
    return text.IsEmpty() ? VunResChainArgGet(FileMsg::ErrorNumber, "errno", lastOsError) : text;
}
