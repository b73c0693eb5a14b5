// Lets processes take turns at reading, changing and replacing a file.
#pragma once

#include <chrono>
#include <filesystem>

#include "platform/os/file_io.h"

namespace os {

// An advisory lock that holds across the renaming of the file and ends with the process. The file need not exist.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Where false, errno tells why.
    explicit operator bool() const { return static_cast<bool>(m_lock); }

private:
    std::filesystem::path m_lockPath;
    Descriptor m_lock;
};

}  // namespace os
