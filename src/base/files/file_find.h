// Searches a folder, and optionally the folders below it, for names that match a wildcard mask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace FileFind {
enum : unsigned { Files = 1, Directories = 2, Recursive = 0x10, ContentsFirst = 0x20 };
}

namespace FileAttribute {
enum : unsigned { ReadOnly = 1, Hidden = 2, Directory = 0x10, Normal = 0x80 };
}

// Times are seconds since 1970.
struct VunFileFindInfo {
    unsigned attributes = 0;
    std::int64_t creationTime = 0;
    std::int64_t accessTime = 0;
    std::int64_t writeTime = 0;
    std::uint64_t size = 0;
    std::filesystem::path path;
};

// Fills the record for `info.path`; on failure errno tells why.
bool VunFileInfoRead(VunFileFindInfo& info, bool followLinks);

// Ignores case. "*.*" matches every name, "name.*" also "name", and "*." the names without a full stop.
bool VunFileMaskMatches(std::string_view mask, std::string_view name);

struct VunFileSearch;
struct VunFileSearchCloser {
    void operator()(VunFileSearch* search) const;
};
using VunFileSearchPtr = std::unique_ptr<VunFileSearch, VunFileSearchCloser>;

// Empty when nothing matches. Names come in sorted order. A link counts as a file and is never followed.
VunFileSearchPtr VunFileFindFirst(const std::filesystem::path& directory, std::string_view mask, unsigned flags,
                                  VunFileFindInfo& info);
bool VunFileFindNext(VunFileSearch& search, VunFileFindInfo& info);
