/*
 * Walks a folder tree with a stack of levels instead of recursion, so that the walk can pause at a
 * match and go on at the next call. Starting a search lists the top folder and finds the first
 * match by the same step that later calls use. That step takes the next name from the innermost
 * level, reads its attributes, tests kind and mask, and may open a further level. An exhausted
 * level is dropped, and the search ends when none is left.
 */
#include "base/files/file_find.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

struct VunFileSearch {
    struct Level {
        std::vector<fs::path> remaining;            // the next one last
        std::optional<VunFileFindInfo> afterwards;  // the folder itself, where it follows its contents
    };

    std::string mask;
    unsigned flags = 0;
    std::vector<Level> levels;
};

namespace {

// A mismatch only ever returns to the last star, which keeps the time quadratic at worst.
bool WildcardsMatch(std::u16string_view mask, std::u16string_view name) {
    std::size_t inMask = 0;
    std::size_t inName = 0;
    std::size_t star = mask.npos;
    std::size_t starEnd = 0;
    while (inName < name.size()) {
        if (inMask < mask.size() && mask[inMask] == '*') {
            star = inMask++;
            starEnd = inName;
        } else if (inMask < mask.size() && (mask[inMask] == '?' || mask[inMask] == name[inName])) {
            ++inMask;
            ++inName;
        } else if (star != mask.npos) {
            // The last star takes one more character and the rest of the mask is tried anew: for
            // "a*b" and "abcb" the star stands for nothing, then "b", then "bc", which fits.
            inMask = star + 1;
            inName = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may be left in the mask.
    return mask.find_first_not_of('*', inMask) == mask.npos;
}

// A folder that cannot be opened counts as empty, and a failure midway keeps the names read so
// far.
std::vector<fs::path> ListBackwards(const fs::path& directory) {
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator entry(directory.empty() ? "." : directory, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        entries.push_back(directory / entry->path().filename());
    }
    std::ranges::sort(entries, std::greater());
    return entries;
}

// A writable folder ".x" gives Hidden and Directory, 0x12; Normal is set only where no other bit
// is. ReadOnly goes by the owner's write bit, whoever runs the program.
unsigned AttributesOf(const fs::path& path, unsigned mode) {
    const unsigned attributes = (mode & S_IWUSR ? 0U : FileAttribute::ReadOnly) |
                                (path.filename().native().starts_with('.') ? FileAttribute::Hidden : 0U) |
                                (S_ISDIR(mode) ? FileAttribute::Directory : 0U);
    return attributes != 0 ? attributes : FileAttribute::Normal;
}

}  // namespace

bool VunFileInfoRead(VunFileFindInfo& info, bool followLinks) {
    struct statx status {};
    const int how = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(AT_FDCWD, info.path.c_str(), how, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        return false;
    }
    info.attributes = AttributesOf(info.path, status.stx_mode);
    info.writeTime = status.stx_mtime.tv_sec;
    // Not every file system supplies this time and the next; the mask tells, and the write time
    // stands in.
    info.accessTime = status.stx_mask & STATX_ATIME ? status.stx_atime.tv_sec : info.writeTime;
    info.creationTime = status.stx_mask & STATX_BTIME ? status.stx_btime.tv_sec : info.writeTime;
    info.size = status.stx_size;
    return true;
}

bool VunFileMaskMatches(std::string_view mask, std::string_view name) {
    if (mask.empty()) {
        return true;
    }
    if (mask.ends_with('.')) {
        mask.remove_suffix(1);
        // The wildcards of such a mask stand for no full stop.
        if (std::ranges::count(mask, '.') != std::ranges::count(name, '.')) {
            return false;
        }
    }
    // In UTF-16 a "?" can stand for "é", which takes two bytes in UTF-8.
    const std::u16string wanted = Utf8ToUtf16(os::FoldedName(mask));
    const std::u16string given = Utf8ToUtf16(os::FoldedName(name));
    return WildcardsMatch(wanted, given) || (wanted.ends_with(u".*") && WildcardsMatch(wanted, given + u'.'));
}

// The struct is complete only in this source, so the delete has to stand here.
void VunFileSearchCloser::operator()(VunFileSearch* search) const {
    delete search;
}

VunFileSearchPtr VunFileFindFirst(const fs::path& directory, std::string_view mask, unsigned flags,
                                  VunFileFindInfo& info) {
    VunFileSearchPtr search(new VunFileSearch{std::string(mask), flags, {{ListBackwards(directory)}}});
    return VunFileFindNext(*search, info) ? std::move(search) : nullptr;
}

bool VunFileFindNext(VunFileSearch& search, VunFileFindInfo& info) {
    std::optional<VunFileFindInfo> found;
    while (!found && !search.levels.empty()) {
        VunFileSearch::Level& level = search.levels.back();
        if (level.remaining.empty()) {
            found = std::move(level.afterwards);
            search.levels.pop_back();
            continue;
        }
        VunFileFindInfo entry{.path = std::move(level.remaining.back())};
        level.remaining.pop_back();
        // An entry that has vanished since the listing is passed over.
        if (!VunFileInfoRead(entry, false)) {
            continue;
        }
        const bool isDirectory = entry.attributes & FileAttribute::Directory;
        if ((search.flags & (isDirectory ? FileFind::Directories : FileFind::Files)) &&
            VunFileMaskMatches(search.mask, entry.path.filename().native())) {
            found = entry;
        }
        // A folder is entered even if its own name did not match, so "*.txt" also finds files
        // below "docs".
        if (isDirectory && (search.flags & FileFind::Recursive)) {
            // The new level may move the others in memory: `level` must not be used from here on.
            search.levels.push_back({ListBackwards(entry.path)});
            if (search.flags & FileFind::ContentsFirst) {
                // Parks the folder, if it matched, and leaves `found` empty, so that the loop goes
                // on with the contents.
                found.swap(search.levels.back().afterwards);
            }
        }
    }
    if (found) {
        info = std::move(*found);
    }
    return found.has_value();
}
