// Writes a file beside its target and renames it into place, so that there is always the old or the new one.
// A call that fails leaves the reason in errno.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/os/file_io.h"
#include "platform/os/temporary.h"

namespace os {

enum class Durability {
    Kill,      // survives the end of the process: exports, settings
    PowerCut,  // also waits for the disk: documents, stores
};

// Without a Commit, however the process ends, the target stays as it was. A link is followed, an existing target
// keeps its permissions, and a read-only one is refused. A device or a pipe is written directly.
class SafeFile {
public:
    bool Open(const std::filesystem::path& target);
    // The file that Open writes beside and renames over: the target with its links followed.
    static std::filesystem::path RealTarget(const std::filesystem::path& target);
    bool IsOpen() const { return static_cast<bool>(m_file); }

    // Unbuffered: hand over large pieces. After a failure Commit fails too.
    bool Write(std::string_view bytes);
    const Descriptor& File() const { return m_file; }

    bool Commit(Durability durability = Durability::Kill);
    void Discard();

private:
    bool OpenBeside();
    bool GiveName();

    std::filesystem::path m_target;
    Descriptor m_file;
    UnfinishedFile m_beside;
    bool m_direct = false;
    int m_writeError = 0;
};

bool WriteFileSafely(const std::filesystem::path& target, std::string_view bytes,
                     Durability durability = Durability::Kill);

// Leaves an existing target as it is, also one that another process is creating now; that counts as success.
bool WriteFileIfMissing(const std::filesystem::path& target, std::string_view bytes);

// Copies every file in and below `source` that `target` lacks.
bool CopyMissingFiles(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace os
