// Reads and writes compound files (OLE structured storage) as a whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/compound_storage.h"

// The kinds of failure that users get different messages for.
enum class StorageError { None, NotFound, AccessDenied, OutOfMemory, WrongFormat, DriveNotReady, Other };

struct StorageResult {
    StorageError error = StorageError::None;
    int systemCode = 0;  // errno, where the system reported the failure

    static StorageResult FromSystem(int systemCode);
    explicit operator bool() const { return error == StorageError::None; }
};

// Nothing when the bytes are no compound file, or a damaged one.
std::optional<CompoundStorage> ParseCompoundFile(std::string_view bytes);
std::optional<std::string> SerializeCompoundFile(const CompoundStorage& root);

// Leaves `root` alone on failure.
StorageResult ReadCompoundFile(const std::filesystem::path& path, CompoundStorage& root);
// Whatever happens, the path holds either the old file or the whole new one.
StorageResult WriteCompoundFile(const std::filesystem::path& path, const CompoundStorage& root);
