/*
 * Keeps the list in a profile section with one key per place, "File1" being the newest. No list is
 * held in memory: Add and Remove read the keys, change the result and let Store write all places
 * anew.
 */
#include "framework/app/recent_files.h"

#include "base/files/profile.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "Recent File List";

std::string KeyAt(int index) {
    return "File" + std::to_string(index + 1);
}

}  // namespace

std::vector<fs::path> RecentFiles::List() const {
    std::vector<fs::path> files;
    for (int index = 0; index < m_capacity; ++index) {
        if (fs::path file = VunProfileGetPath(kSection, KeyAt(index), {}, m_profile); !file.empty()) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

void RecentFiles::Add(const fs::path& file) const {
    // Dropping the file first moves a known one to the front instead of listing it twice.
    std::vector<fs::path> files = ListWithout(file);
    std::error_code ignored;
    files.insert(files.begin(), fs::absolute(file, ignored));
    Store(files);
}

void RecentFiles::Remove(const fs::path& file) const {
    Store(ListWithout(file));
}

std::vector<fs::path> RecentFiles::ListWithout(const fs::path& file) const {
    std::vector<fs::path> files = List();
    std::erase_if(files, [&](const fs::path& known) { return os::IsSameFile(known, file); });
    return files;
}

void RecentFiles::Store(const std::vector<fs::path>& files) const {
    const os::IniBatch batch;
    // Runs over the places, not over the files: with a capacity of 4, a list of two deletes File3
    // and File4, and a fifth file falls off the end.
    for (int index = 0; index < m_capacity; ++index) {
        if (index < std::ssize(files)) {
            VunProfilePutPath(kSection, KeyAt(index), files[index], m_profile);
        } else {
            VunProfileDeleteKey(kSection, KeyAt(index), m_profile);
        }
    }
}
