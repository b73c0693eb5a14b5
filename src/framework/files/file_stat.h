// The status of a file, and walks over the entries of a folder.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/files/file_find.h"

struct CVunFileStat : VunFileFindInfo {
    CVunFileStat() = default;
    explicit CVunFileStat(const std::filesystem::path& file);

    bool IsDirectory() const { return (attributes & FileAttribute::Directory) != 0; }
    bool IsReadOnly() const { return (attributes & FileAttribute::ReadOnly) != 0; }

    bool exists = false;
};

// for (CVunIterFilesOfDir entry(folder, "*.txt"); entry.IsRunning(); entry.Next()) Use(entry->path);
class CVunIterDirTree {
public:
    CVunIterDirTree(const std::filesystem::path& directory, std::string_view mask, unsigned findFlags);

    bool IsRunning() const { return m_search != nullptr; }
    bool Next();
    const CVunFileStat& operator*() const { return m_current; }
    const CVunFileStat* operator->() const { return &m_current; }

private:
    CVunFileStat m_current;
    VunFileSearchPtr m_search;
};

class CVunIterFilesOfDir : public CVunIterDirTree {
public:
    CVunIterFilesOfDir(const std::filesystem::path& directory, std::string_view mask, bool recursive = false);
};

class CVunIterDirsOfDir : public CVunIterDirTree {
public:
    explicit CVunIterDirsOfDir(const std::filesystem::path& directory, bool recursive = false);
};
