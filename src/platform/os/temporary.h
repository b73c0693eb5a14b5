// Temporary files. A call that fails leaves the reason in errno.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/os/file_io.h"

namespace os {

// Removes a file unless it is kept: when the object goes, or when the process ends early by exit or quick_exit.
class UnfinishedFile {
public:
    UnfinishedFile() = default;
    explicit UnfinishedFile(const std::filesystem::path& path);
    UnfinishedFile(UnfinishedFile&& other) noexcept;
    UnfinishedFile& operator=(UnfinishedFile&& other) noexcept;
    ~UnfinishedFile();

    const std::filesystem::path& Path() const { return m_path; }
    void Keep();
    void Remove();

private:
    std::filesystem::path m_path;
};

// For whoever ends the process by _Exit.
void RemoveUnfinishedFiles();

// Creates <prefix><random><suffix> exclusively, empty and for this user only. Empty on failure.
std::filesystem::path CreateTemporary(const std::filesystem::path& folder, std::string_view prefix,
                                      std::string_view suffix, unsigned mode = 0600);

// A file name that nobody can foresee.
std::string RandomName(std::string_view prefix, std::string_view suffix);

}  // namespace os
