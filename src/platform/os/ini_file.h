// Settings in an ini file that several processes share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Only a name for the file, cheap to make: the parsed text is cached for the process and follows the file.
// A change is merged into the file's latest state under a lock; one that changes nothing writes nothing.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::filesystem::path path) : m_path(std::move(path)) {}
    const std::filesystem::path& Path() const { return m_path; }

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // The value's leading number, 0 if it has none; the default where the key is missing or empty.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // On failure errno tells why.
    bool Set(std::string_view section, std::string_view key, std::string_view value) const;
    bool RemoveKey(std::string_view section, std::string_view key) const;
    bool RemoveSection(std::string_view section) const;

private:
    std::filesystem::path m_path;
};

// While one lives, an ini file is read only once, and changes to it are collected (and seen by reads); the outermost
// one writes each file once.
class IniBatch {
public:
    IniBatch();
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Writes what has been collected so far, for a caller that wants to know the result.
    bool Commit();
};

}  // namespace os
