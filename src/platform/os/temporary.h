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

// A file without a name in the folder, for this user only, which leaves nothing behind however the process ends; where
// the file system has no such files, the name goes at once. Not open on failure.
Descriptor OpenNamelessFile(const std::filesystem::path& folder);
// The same beside the file that a SafeFile writes for the target, or in the temporary folder where that is a device or
// a pipe, whose folder must be left alone.
Descriptor OpenNamelessFileBeside(const std::filesystem::path& target);

// A file name that nobody can foresee.
std::string RandomName(std::string_view prefix, std::string_view suffix);

}  // namespace os
