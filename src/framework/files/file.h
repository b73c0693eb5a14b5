// A buffered file as an object that also keeps the text of its last error.
#pragma once

#include "base/files/file.h"

// Without an open file every operation fails.
class CVunFile {
public:
    bool Open(const std::filesystem::path& path, unsigned flags);
    // A writer checks the result: the last bytes are written only now.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }
    VunFileHandle* Handle() const { return m_file.get(); }
    const chain& GetErrorText() const;

    bool ChangeSize(std::int64_t size) { return m_file && VunFileChangeSize(*m_file, size); }
    bool Lock(FileOrigin origin, std::int64_t length) { return m_file && VunFileLock(*m_file, origin, length); }
    bool Unlock(FileOrigin origin, std::int64_t length) { return m_file && VunFileUnlock(*m_file, origin, length); }
    std::int64_t GetPos() const { return m_file ? VunFilePosGet(*m_file) : -1; }
    bool SetPos(std::int64_t offset, FileOrigin origin = FileOrigin::Start) {
        return m_file && VunFilePosSet(*m_file, offset, origin);
    }

    std::int64_t Read(void* buffer, std::size_t size) { return m_file ? VunFileRead(*m_file, buffer, size) : -1; }
    bool Write(std::string_view bytes) { return m_file && VunFileWrite(*m_file, bytes); }
    LineResult ReadLine(std::string_view& line, unsigned flags = LineFlags::Raw) {
        return m_file ? VunFileStrGet(*m_file, line, flags) : LineResult::Error;
    }
    bool WriteLine(std::string_view text, unsigned conversion = LineFlags::Raw) {
        return m_file && VunFileStrPut(*m_file, text, conversion);
    }

private:
    VunFilePtr m_file;
    std::filesystem::path m_path;
    chain m_errorText;
};
