#include "platform/os/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/os/file_lock.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace os {
namespace {

constexpr std::string_view kBesidePrefix = ".~Vun";
constexpr std::string_view kBesideSuffix = ".tmp";

// The name holds the number of the process, so that a later one knows whether the file is still being written.
fs::path NameBeside(const fs::path& target) {
    return target.parent_path() /
           RandomName(std::string(kBesidePrefix) + std::to_string(getpid()) + '-', kBesideSuffix);
}

// The number of the process that named a file beside its target; 0 for any other file.
pid_t WriterOf(std::string_view name) {
    if (!name.starts_with(kBesidePrefix) || !name.ends_with(kBesideSuffix)) {
        return 0;
    }
    name.remove_prefix(kBesidePrefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end != name.data() && *end == '-' && pid > 0 ? pid : 0;
}

// A kill between naming a file and renaming it leaves it behind. Ours, of a process that has ended, go on the next
// write to the folder; those of a running process, or of another user, stay.
void RemoveStaleFilesBeside(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const pid_t writer = WriterOf(entry->path().filename().native());
        const bool ended = writer != 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH;
        struct stat status {};
        if (ended && lstat(entry->path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == geteuid()) {
            unlink(entry->path().c_str());
        }
    }
}

// Only root may give a file away, but any member of its group may keep that.
void CopyOwnership(const struct stat& from, const Descriptor& to) {
    if (fchown(to.Number(), from.st_uid, from.st_gid) != 0) {
        std::ignore = fchown(to.Number(), static_cast<uid_t>(-1), from.st_gid);
    }
    fchmod(to.Number(), from.st_mode & ACCESSPERMS);
}

bool Exists(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

bool SafeFile::Open(const fs::path& target) {
    Discard();
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (target.empty() || (!exists && errno != ENOENT)) {
        return false;
    }
    m_direct = exists && !S_ISREG(existing.st_mode);
    if (m_direct) {
        m_file = Descriptor::OpenWithoutWaiting(target, O_WRONLY);
        return IsOpen();
    }
    m_target = RealTarget(target);
    RemoveStaleFilesBeside(m_target);
    if ((exists && access(m_target.c_str(), W_OK) != 0) || !OpenBeside()) {
        return false;
    }
    if (exists) {
        CopyOwnership(existing, m_file);
    }
    return true;
}

fs::path SafeFile::RealTarget(const fs::path& target) {
    return FollowLinks(target);
}

// A nameless file leaves nothing behind even when the process is killed, but not every file system has them.
bool SafeFile::OpenBeside() {
    m_file = Descriptor::Open(m_target.parent_path(), O_RDWR | O_TMPFILE);
    if (!m_file) {
        const fs::path name = NameBeside(m_target);
        m_file = Descriptor::Open(name, O_RDWR | O_CREAT | O_EXCL);
        if (m_file) {
            m_beside = UnfinishedFile(name);
        }
    }
    return IsOpen();
}

bool SafeFile::GiveName() {
    if (!m_beside.Path().empty()) {
        return true;
    }
    const std::string source = "/proc/self/fd/" + std::to_string(m_file.Number());
    const fs::path name = NameBeside(m_target);
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return false;
    }
    m_beside = UnfinishedFile(name);
    return true;
}

bool SafeFile::Write(std::string_view bytes) {
    if (m_writeError == 0 && !m_file.Write(bytes)) {
        m_writeError = errno != 0 ? errno : EIO;
    }
    errno = m_writeError;
    return m_writeError == 0;
}

bool SafeFile::Commit(Durability durability) {
    errno = IsOpen() ? m_writeError : EBADF;
    bool done = errno == 0;
    if (m_direct) {
        done = done && m_file.Close();
    } else {
        done = done && (durability == Durability::Kill || fsync(m_file.Number()) == 0) && GiveName() &&
               m_file.Close() && std::rename(m_beside.Path().c_str(), m_target.c_str()) == 0;
    }
    if (done) {
        m_beside.Keep();
    }
    Discard();
    return done;
}

void SafeFile::Discard() {
    m_file = {};
    m_beside.Remove();
    m_writeError = 0;
}

bool WriteFileSafely(const fs::path& target, std::string_view bytes, Durability durability) {
    SafeFile file;
    return file.Open(target) && file.Write(bytes) && file.Commit(durability);
}

bool WriteFileIfMissing(const fs::path& target, std::string_view bytes) {
    if (Exists(target)) {
        return true;
    }
    const FileLock lock(target);
    return lock && (Exists(target) || WriteFileSafely(target, bytes));
}

bool CopyMissingFiles(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target, error);
    bool complete = true;
    fs::directory_iterator entry = error ? fs::directory_iterator() : fs::directory_iterator(source, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const fs::path copy = target / entry->path().filename();
        if (entry->is_directory(error)) {
            complete &= CopyMissingFiles(entry->path(), copy);
        } else if (!Exists(copy)) {
            const std::optional<std::string> bytes = ReadFile(entry->path());
            complete &= bytes && WriteFileIfMissing(copy, *bytes);
        }
    }
    if (error) {
        errno = error.value();
    }
    return complete && !error;
}

}  // namespace os
