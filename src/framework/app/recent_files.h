// The files opened last, newest first.
#pragma once

#include <filesystem>
#include <vector>

// Lives in a profile and nowhere else, so that programs running side by side add to one list.
class RecentFiles {
public:
    RecentFiles(std::filesystem::path profile, int capacity) : m_profile(std::move(profile)), m_capacity(capacity) {}

    std::vector<std::filesystem::path> List() const;
    void Add(const std::filesystem::path& file) const;
    void Remove(const std::filesystem::path& file) const;

private:
    std::vector<std::filesystem::path> ListWithout(const std::filesystem::path& file) const;
    void Store(const std::vector<std::filesystem::path>& files) const;

    std::filesystem::path m_profile;
    int m_capacity;
};
