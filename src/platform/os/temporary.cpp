#include "platform/os/temporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <random>

#include "platform/os/paths.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// Each with the process that began it: a forked child must leave its parent's files alone.
// Never destroyed, since the owners may be static objects themselves.
std::multimap<fs::path, pid_t>& Unfinished() {
    static auto* const files = [] {
        std::atexit(RemoveUnfinishedFiles);
        std::at_quick_exit(RemoveUnfinishedFiles);
        return new std::multimap<fs::path, pid_t>;
    }();
    return *files;
}

}  // namespace

UnfinishedFile::UnfinishedFile(const fs::path& path) {
    std::error_code error;
    m_path = fs::absolute(path, error);
    if (!m_path.empty()) {
        Unfinished().emplace(m_path, getpid());
    }
}

UnfinishedFile::UnfinishedFile(UnfinishedFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

UnfinishedFile& UnfinishedFile::operator=(UnfinishedFile&& other) noexcept {
    if (this != &other) {
        Remove();
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

UnfinishedFile::~UnfinishedFile() {
    Remove();
}

void UnfinishedFile::Keep() {
    if (m_path.empty()) {
        return;
    }
    if (const auto entry = Unfinished().find(m_path); entry != Unfinished().end()) {
        Unfinished().erase(entry);
    }
    m_path.clear();
}

void UnfinishedFile::Remove() {
    if (!m_path.empty()) {
        const int error = errno;
        unlink(m_path.c_str());
        Keep();
        errno = error;
    }
}

void RemoveUnfinishedFiles() {
    for (const auto& [path, owner] : Unfinished()) {
        if (owner == getpid()) {
            unlink(path.c_str());
        }
    }
    Unfinished().clear();
}

std::string RandomName(std::string_view prefix, std::string_view suffix) {
    constexpr int kDigits = 12;
    std::random_device device;
    std::uint64_t bits = std::uniform_int_distribution<std::uint64_t>()(device);
    std::string name(prefix);
    for (int digit = 0; digit < kDigits; ++digit, bits >>= 4) {
        name += "0123456789ABCDEF"[bits & 0xF];
    }
    return name.append(suffix);
}

fs::path CreateTemporary(const fs::path& folder, std::string_view prefix, std::string_view suffix, unsigned mode) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fs::path path = folder / RandomName(prefix, suffix);
        if (Descriptor::Open(path, O_WRONLY | O_CREAT | O_EXCL, mode)) {
            return path;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

Descriptor OpenNamelessFile(const fs::path& folder) {
    Descriptor file = Descriptor::Open(folder, O_RDWR | O_TMPFILE, 0600);
    if (!file) {
        const fs::path path = CreateTemporary(folder, ".~Vun", ".tmp");
        if (!path.empty()) {
            file = Descriptor::Open(path, O_RDWR);
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
    return file;
}

Descriptor OpenNamelessFileBeside(const fs::path& target) {
    const fs::path real = SafeFile::RealTarget(target);
    std::error_code error;
    const bool direct = fs::exists(real, error) && !fs::is_regular_file(real, error);
    return OpenNamelessFile(direct ? TempFolder() : real.has_parent_path() ? real.parent_path() : fs::path("."));
}

}  // namespace os
