#include "framework/files/file_stat.h"

#include <cerrno>

#include "base/files/file_system.h"

CVunFileStat::CVunFileStat(const std::filesystem::path& file) {
    path = file;
    exists = VunFileInfoRead(*this, true);
    if (!exists) {
        VunFileSetLastOsError(errno);
    }
}

CVunIterDirTree::CVunIterDirTree(const std::filesystem::path& directory, std::string_view mask, unsigned findFlags)
    : m_search(VunFileFindFirst(directory, mask, findFlags, m_current)) {
    m_current.exists = IsRunning();
}

bool CVunIterDirTree::Next() {
    if (m_search && !VunFileFindNext(*m_search, m_current)) {
        m_search.reset();
    }
    return IsRunning();
}

CVunIterFilesOfDir::CVunIterFilesOfDir(const std::filesystem::path& directory, std::string_view mask, bool recursive)
    : CVunIterDirTree(directory, mask, FileFind::Files | (recursive ? FileFind::Recursive : 0U)) {}

CVunIterDirsOfDir::CVunIterDirsOfDir(const std::filesystem::path& directory, bool recursive)
    : CVunIterDirTree(directory, {}, FileFind::Directories | (recursive ? FileFind::Recursive : 0U)) {}
