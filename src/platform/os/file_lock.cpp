#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// The file itself cannot carry the lock, since every writer replaces it.
fs::path LockPathOf(const fs::path& file) {
    constexpr std::size_t kLongestStem = 200;
    const fs::path target = FollowLinks(file);
    return target.parent_path() / ("." + target.filename().native().substr(0, kLongestStem) + ".lock");
}

Descriptor OpenLockFile(const fs::path& path) {
    Descriptor lock = Descriptor::Open(path, O_RDWR | O_CREAT | O_NOFOLLOW);
    if (!lock && errno == EACCES) {
        // Another user's, which may just have gone; or the folder is not ours to write.
        lock = Descriptor::Open(path, O_RDONLY | O_NOFOLLOW);
        if (!lock) {
            errno = errno == ENOENT && access(path.parent_path().c_str(), W_OK) == 0 ? EWOULDBLOCK : EACCES;
        }
    }
    return lock;
}

// The previous holder removes the lock file, and a lock on a removed file excludes nobody.
bool IsStillAt(const Descriptor& file, const fs::path& path) {
    struct stat held {};
    struct stat named {};
    return fstat(file.Number(), &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
           held.st_dev == named.st_dev;
}

}  // namespace

FileLock::FileLock(const fs::path& file, std::chrono::milliseconds patience) : m_lockPath(LockPathOf(file)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        Descriptor lock = OpenLockFile(m_lockPath);
        if (lock && flock(lock.Number(), LOCK_EX | LOCK_NB) == 0) {
            if (IsStillAt(lock, m_lockPath)) {
                m_lock = std::move(lock);
                return;
            }
            errno = EWOULDBLOCK;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FileLock::~FileLock() {
    if (m_lock) {
        const int error = errno;
        unlink(m_lockPath.c_str());
        errno = error;
    }
}

}  // namespace os
