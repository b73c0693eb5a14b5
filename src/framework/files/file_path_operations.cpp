// What a path does to the file system, and the well-known folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file.h"
#include "base/files/file_system.h"
#include "framework/app/app.h"
#include "framework/files/file_path.h"
#include "framework/files/file_stat.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMakerFolder = "VUN";
constexpr std::size_t kTempPrefixLength = 3;

bool CopyFile(const fs::path& source, const fs::path& target) {
    constexpr std::size_t kPieceSize = 1 << 20;
    const os::Descriptor from = os::Descriptor::Open(source, O_RDONLY);
    os::SafeFile to;
    if (!from || !to.Open(target)) {
        return false;
    }
    while (true) {
        const std::optional<std::string> piece = os::ReadRest(from, kPieceSize);
        if (!piece || !to.Write(*piece)) {
            return false;
        }
        if (piece->empty()) {
            return to.Commit();
        }
    }
}

CVunFilePath Provided(CVunFilePath folder, bool create, bool show) {
    // Not CreateDirs: another program may be creating the folder at this moment.
    std::error_code error;
    if (create && !fs::create_directories(folder, error) && !folder.IsDirectory()) {
        errno = error.value();
        VunFileFailed(FileMsg::CannotCreateDir, folder, show);
        return {};
    }
    return folder;
}

}  // namespace

bool CVunFilePath::SetAsCurrentDir(bool show) const {
    return chdir(c_str()) == 0 || VunFileFailed(FileMsg::CannotChangeDir, *this, show);
}

bool CVunFilePath::CopyTo(const Path& target, bool show) const {
    const Path copy = VunDirTestExist(target) ? target / filename() : target;
    if ((IsFile() && IsSameFile(copy)) || CopyFile(*this, copy)) {
        return true;
    }
    VunFileSetLastOsError(errno);
    VunFileErrMsg2(FileMsg::CannotCopy, *this, copy, show);
    return false;
}

bool CVunFilePath::CreateDirs(bool show) const {
    std::error_code error;
    if (fs::create_directories(*this, error)) {
        return true;
    }
    errno = error ? error.value() : EEXIST;
    return VunFileFailed(FileMsg::CannotCreateDir, *this, show);
}

bool CVunFilePath::CreateFile(bool overwrite, bool show) const {
    return VunFileCreate(*this, FileOpen::CreateExclusive | (overwrite ? 0U : FileOpen::KeepExisting), show);
}

bool CVunFilePath::Delete(bool clearReadOnly, bool show) const {
    VunFileFindInfo info{.path = *this};
    const bool exists = VunFileInfoRead(info, false);
    const bool isDirectory = info.attributes & FileAttribute::Directory;
    // The system would remove a write-protected file without a word.
    if (exists && !clearReadOnly && (info.attributes & FileAttribute::ReadOnly)) {
        errno = EACCES;
    } else if (exists && (isDirectory ? rmdir(c_str()) : unlink(c_str())) == 0) {
        return true;
    }
    return VunFileFailed(isDirectory ? FileMsg::CannotRemoveDir : FileMsg::CannotRemove, *this, show);
}

bool CVunFilePath::DeleteFiles(std::string_view mask, bool clearReadOnly, bool show) const {
    // The empty path is what a failed operation returns, and must not stand for the current folder here.
    if (empty()) {
        return false;
    }
    bool complete = true;
    for (CVunIterFilesOfDir entry(*this, mask); entry.IsRunning(); entry.Next()) {
        complete &= CVunFilePath(entry->path).Delete(clearReadOnly, show);
    }
    return complete;
}

bool CVunFilePath::DeleteTree(bool clearReadOnly, bool show) const {
    if (!IsDirectory()) {
        errno = Exists() ? ENOTDIR : ENOENT;
        return VunFileFailed(FileMsg::CannotRemoveDir, *this, show);
    }
    bool complete = true;
    const CVunFilePath top = static_cast<const Path&>(*this);
    if (std::error_code error; !fs::is_symlink(top, error)) {
        constexpr unsigned kAll = FileFind::Files | FileFind::Directories | FileFind::Recursive;
        for (CVunIterDirTree entry(top, {}, kAll | FileFind::ContentsFirst); entry.IsRunning(); entry.Next()) {
            complete &= CVunFilePath(entry->path).Delete(clearReadOnly, show && (complete || !entry->IsDirectory()));
        }
    }
    return top.Delete(clearReadOnly, show && complete) && complete;
}

CVunFilePath CVunFilePath::GetCurrentDir(bool show) {
    std::error_code ignored;
    return show ? VunDirCurGet() : fs::current_path(ignored);
}

CVunFilePath CVunFilePath::GetModulePath() {
    return os::ProgramPath();
}

CVunFilePath CVunFilePath::GetModuleDir() {
    return os::ProgramFolder();
}

CVunFilePath CVunFilePath::GetSpecialFolder(SpecialFolder folder) {
    switch (folder) {
        case SpecialFolder::Documents: return os::DocumentsFolder();
        case SpecialFolder::AppData: return os::ConfigHome();
        case SpecialFolder::CommonAppData: return os::DataHome();
        case SpecialFolder::ProgramFiles: return os::InstalledProgramsFolder();
    }
    return {};
}

CVunFilePath CVunFilePath::GetCommonAppDataDir(bool create, bool show) {
    return Provided(os::DataHome() / kMakerFolder, create, show);
}

CVunFilePath CVunFilePath::GetUserAppDataDir(bool create, bool show) {
    const CVunApp* app = CVunApp::Current();
    const Path name = app ? app->GetAppFolderName() : os::ProgramPath().stem();
    return Provided(os::ConfigHome() / kMakerFolder / name, create, show);
}

CVunFilePath CVunFilePath::GetCommonFilesDir() {
    return os::DataFolder();
}

CVunFilePath CVunFilePath::MakeTempName(const Path& directory, std::string_view prefix, bool show) {
    const Path file = os::CreateTemporary(directory, "~" + std::string(prefix.substr(0, kTempPrefixLength)), ".tmp");
    if (file.empty()) {
        VunFileFailed(FileMsg::NoTemporary, directory, show);
    }
    return file;
}

CVunFilePath CVunFilePath::CreateTempFile(bool keep, const Path& directory, std::string_view prefix, bool show) {
    CVunFilePath file = MakeTempName(directory.empty() ? os::TempFolder() : directory, prefix, show);
    if (!keep && !file.empty()) {
        file.Delete(true, show);
    }
    return file;
}
