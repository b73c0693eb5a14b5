/*
 * Moves compound files between disk and memory and turns each failure into a StorageResult.
 * Reading parses with code linked in, while writing needs a function loaded from a separate
 * library, so only writing can fail for want of it.
 */
#include "platform/storage/compound_file.h"

#include <cerrno>

#include "platform/os/file_io.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"
#include "platform/storage/compound_writer.h"

namespace {

// Loaded with the first file written, and kept.
SerializeCompound* Serializer() {
    // The static is initialised once, even with several threads, so a failed load is not tried
    // again either.
    static SerializeCompound* const serialize =
        os::LoadFunction<SerializeCompound>(os::LibraryFolder() / kCompoundWriterLibrary, kSerializeCompound);
    return serialize;
}

StorageError KindOf(int systemCode) {
    switch (systemCode) {
        case ENOENT:
        case ENOTDIR: return StorageError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case EWOULDBLOCK:
        case ETIMEDOUT: return StorageError::AccessDenied;
        case ENOMEM: return StorageError::OutOfMemory;
        case ENOMEDIUM:
        case ENODEV:
        case ENXIO: return StorageError::DriveNotReady;
        default: return StorageError::Other;
    }
}

}  // namespace

StorageResult StorageResult::FromSystem(int systemCode) {
    return {KindOf(systemCode), systemCode};
}

std::optional<std::string> SerializeCompoundFile(const CompoundStorage& root) {
    SerializeCompound* const serialize = Serializer();
    std::string bytes;
    if (!serialize || !serialize(root, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

StorageResult ReadCompoundFile(const std::filesystem::path& path, CompoundStorage& root) {
    const std::optional<std::string> bytes = os::ReadFile(path);
    if (!bytes) {
        // errno has to be read before another call can change it.
        return StorageResult::FromSystem(errno);
    }
    std::optional<CompoundStorage> parsed = ParseCompoundFile(*bytes);
    if (!parsed) {
        // The system reported no failure here, so the system code stays 0.
        return {StorageError::WrongFormat};
    }
    root = std::move(*parsed);
    return {};
}

StorageResult WriteCompoundFile(const std::filesystem::path& path, const CompoundStorage& root) {
    // Asked first so that a missing library is told apart from a failed serialisation: ELIBACC
    // falls under Other, whereas ENOMEM below becomes OutOfMemory.
    if (!Serializer()) {
        return StorageResult::FromSystem(ELIBACC);
    }
    const std::optional<std::string> bytes = SerializeCompoundFile(root);
    if (!bytes) {
        return StorageResult::FromSystem(ENOMEM);
    }
    if (!os::WriteFileSafely(path, *bytes, os::Durability::PowerCut)) {
        return StorageResult::FromSystem(errno);
    }
    return {};
}
