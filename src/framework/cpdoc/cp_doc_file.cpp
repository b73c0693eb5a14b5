/*
 * Keeps the whole content of a compound file in memory and writes the complete file back on a
 * commit. Create and Open first close what was open, take the lock if the file is to be written,
 * and then set the storage and the path. ReadStream and WriteStream work on the storage in memory,
 * and WriteStream goes on to Commit. Commit refuses without the lock, so a file opened with
 * StorageMode::Read cannot be committed.
 */
#include "framework/cpdoc/cp_doc_file.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>

#include "framework/cpdoc/texts.h"
#include "framework/message.h"
#include "platform/os/code_page.h"
#include "platform/os/file_lock.h"
#include "platform/storage/compound_file.h"

namespace {

// Waits zero milliseconds, so a file locked elsewhere fails at once. The caller's pointer is set
// only on success, so a non-null m_writeLock stands for a lock that was obtained.
StorageResult LockForWriting(const CVunFilePath& path, std::shared_ptr<os::FileLock>& lock) {
    auto taken = std::make_shared<os::FileLock>(path, std::chrono::milliseconds(0));
    if (!*taken) {
        return StorageResult::FromSystem(errno);
    }
    lock = std::move(taken);
    return {};
}

void Report(TextId number, const CVunFilePath& path) {
    CVunMessage(number).Arg(path.ForDisplay());
}

// The code is formatted in hexadecimal without a prefix, which the message text supplies: 13 is
// shown as 0xD.
void ReportWithCode(TextId number, const CVunFilePath& path, int systemCode) {
    CVunMessage(number)
        .Arg(path.ForDisplay())
        .Arg(CVunCpDocFile::FormatSystemError(systemCode))
        .Arg(fmt::format("{:X}", systemCode));
}

void ReportCreateFailure(const CVunFilePath& path, StorageResult result) {
    switch (result.error) {
        case StorageError::AccessDenied: return Report(CpDocMsg::CreateDenied, path);
        case StorageError::OutOfMemory: return Report(CpDocMsg::CreateOutOfMemory, path);
        default: return ReportWithCode(CpDocMsg::CreateFailed, path, result.systemCode);
    }
}

void ReportOpenFailure(const CVunFilePath& path, StorageResult result, TextId foreignMessage) {
    switch (result.error) {
        case StorageError::NotFound: return Report(CpDocMsg::NotFound, path);
        case StorageError::AccessDenied: return Report(CpDocMsg::OpenDenied, path);
        case StorageError::OutOfMemory: return Report(CpDocMsg::OpenOutOfMemory, path);
        case StorageError::WrongFormat: return Report(foreignMessage, path);
        case StorageError::DriveNotReady:
            CVunMessage(CpDocMsg::DriveNotReady).Arg(path.ForDisplay()).Arg(PathForDisplay(path.root_path()));
            return;
        default: return ReportWithCode(CpDocMsg::OpenFailed, path, result.systemCode);
    }
}

}  // namespace

bool CVunCpDocFile::Create(const CVunFilePath& path) {
    Close();
    StorageResult result = LockForWriting(path, m_writeLock);
    if (result) {
        // Puts an empty compound file on disk at once, so a path that cannot be written fails here
        // and not at the first WriteStream.
        result = WriteCompoundFile(path, CompoundStorage());
    }
    if (!result) {
        Close();
        ReportCreateFailure(path, result);
        return false;
    }
    m_root = std::make_shared<CompoundStorage>();
    m_path = path;
    return true;
}

bool CVunCpDocFile::Open(const CVunFilePath& path, StorageMode mode, std::string_view checkStream,
                         std::int32_t& checkValue, TextId foreignMessage, bool& isForeign, bool show) {
    Close();
    StorageResult result;
    if (mode == StorageMode::ReadWrite) {
        result = access(path.c_str(), W_OK) == 0 ? LockForWriting(path, m_writeLock) : StorageResult::FromSystem(errno);
    }
    auto root = std::make_shared<CompoundStorage>();
    if (result) {
        result = ReadCompoundFile(path, *root);
    }
    if (result) {
        m_root = std::move(root);
        // When the check fails, m_root stays set but m_path remains empty, so streams can still be
        // read while Commit refuses.
        if (Validate(checkStream, checkValue)) {
            m_path = path;
        } else {
            result = {StorageError::WrongFormat};
        }
    } else {
        Close();
    }

    isForeign = result.error == StorageError::WrongFormat;
    if (!result && show) {
        ReportOpenFailure(path, result, foreignMessage);
    }
    return static_cast<bool>(result);
}

bool CVunCpDocFile::Validate(std::string_view checkStream, std::int32_t& checkValue) {
    // Zeroed first because ReadStream leaves the rest of the buffer alone: a two-byte stream fills
    // two bytes and the other two stay 0.
    checkValue = 0;
    return ReadStream(checkStream, {reinterpret_cast<char*>(&checkValue), sizeof checkValue}, false);
}

bool CVunCpDocFile::ReadStream(std::string_view name, std::span<char> buffer, bool show) const {
    const std::string* bytes = m_root ? m_root->FindStream(name) : nullptr;
    if (bytes) {
        bytes->copy(buffer.data(), buffer.size());
    } else if (show) {
        Report(CpDocMsg::ReadFailed, m_path);
    }
    return bytes != nullptr;
}

bool CVunCpDocFile::WriteStream(std::string_view data, std::string_view name, bool show) {
    if (m_root) {
        // A full copy, put back if either the change or the commit fails. It is assigned into the
        // existing object, so holders of GetStorage see the restored content too.
        CompoundStorage before = *m_root;
        if (m_root->WriteStream(name, std::string(data)) && Commit()) {
            return true;
        }
        *m_root = std::move(before);
    }
    if (show) {
        Report(CpDocMsg::WriteFailed, m_path);
    }
    return false;
}

bool CVunCpDocFile::Commit() {
    // m_path is set only where m_root is set as well, so the path check also keeps a null m_root
    // from being dereferenced.
    return m_writeLock && !m_path.empty() && WriteCompoundFile(m_path, *m_root);
}

void CVunCpDocFile::Close() {
    m_root.reset();
    m_writeLock.reset();
    m_path.clear();
}

chain CVunCpDocFile::FormatSystemError(int systemCode) {
    return chain(os::ErrorText(systemCode));
}
