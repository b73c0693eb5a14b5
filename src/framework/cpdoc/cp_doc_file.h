// The base of the document files that consist of named streams, such as print templates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "framework/files/file_path.h"

class CompoundStorage;
namespace os {
class FileLock;
}

// A file that is open for writing is closed to other writers.
enum class StorageMode { Read, ReadWrite };

// Creates and opens a compound file with the suite's messages, and reads and writes whole streams.
class CVunCpDocFile {
public:
    virtual ~CVunCpDocFile() = default;

    // Replaces an existing file; the new one is open for writing.
    virtual bool Create(const CVunFilePath& path);
    // `isForeign` tells that the file is no compound file or fails Validate; then the caller's `foreignMessage` is
    // shown, with the path as %1. A file that fails Validate stays open until Close.
    virtual bool Open(const CVunFilePath& path, StorageMode mode, std::string_view checkStream,
                      std::int32_t& checkValue, TextId foreignMessage, bool& isForeign, bool show = true);
    // Reads the value that subclasses know their files by.
    virtual bool Validate(std::string_view checkStream, std::int32_t& checkValue);

    // A stream shorter than the buffer is no error; the rest of the buffer stays as it is.
    bool ReadStream(std::string_view name, std::span<char> buffer, bool show = true) const;
    // Creates or replaces the stream and commits. After a failure, file and storage are as before.
    bool WriteStream(std::string_view data, std::string_view name, bool show = true);
    bool Commit();
    void Close();

    bool IsOpen() const { return m_root != nullptr; }
    // Null while closed. It stays valid after Close.
    std::shared_ptr<const CompoundStorage> GetStorage() const { return m_root; }

    static chain FormatSystemError(int systemCode);

private:
    // A copy shares both with its source.
    std::shared_ptr<CompoundStorage> m_root;
    std::shared_ptr<os::FileLock> m_writeLock;
    CVunFilePath m_path;
};
