// The export list file: which drivers are installed, and which files their installation copied.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/os/ini_file.h"

struct ExportListEntry {
    static constexpr int kMaxKeyLength = 15;
    static constexpr int kMaxTitleLength = 35;

    chain key;
    chain library;  // the bytes of a path; a relative one starts in the drivers' folder
    chain title;

    bool IsValid() const { return !library.IsEmpty() && !title.IsEmpty(); }
};

// The case of a key does not matter. A failed write has been reported.
class ExportListFile {
public:
    static constexpr std::string_view kSection = "Export-Treiber";

    explicit ExportListFile(std::filesystem::path path) : m_ini(std::move(path)) {}
    const std::filesystem::path& Path() const { return m_ini.Path(); }

    // In the order of the file, the invalid ones too.
    std::vector<ExportListEntry> Entries() const;
    // With the key as the file spells it. Nothing for a missing key or an empty value.
    std::optional<ExportListEntry> Find(std::string_view key) const;
    bool Write(const ExportListEntry& entry) const;
    // Removes the record of its files as well.
    bool Remove(std::string_view key) const;

    std::vector<std::string> Files(std::string_view key) const { return m_ini.Keys(key); }
    bool AddFile(std::string_view key, std::string_view name) const;
    bool RemoveFile(std::string_view key, std::string_view name) const;

private:
    bool Reported(bool written) const;

    os::IniFile m_ini;
};

// A file name from a list or description file, which may have been written with backslashes.
std::filesystem::path ListedPath(std::string_view name);
