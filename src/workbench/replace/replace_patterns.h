// Settings of search and replace that are kept under a name, in the file "Ersetzen.mst".
#pragma once

#include "workbench/replace/replace_state.h"

// Names ignore case. Questions are asked and failures reported here.
class ReplacePatterns {
public:
    static constexpr int kMaxNameLength = 35;

    explicit ReplacePatterns(std::filesystem::path file) : m_file(std::move(file)) {}

    // Offers to create a missing file.
    bool Open() const;
    std::vector<chain> GetNames() const;

    // Leaves the histories alone.
    void LoadPattern(std::string_view name, ScanReplaceState& state) const;
    // Asks before it overwrites a pattern other than the chosen one.
    bool SavePattern(std::string_view name, std::string_view chosenName, const ScanReplaceState& state) const;
    bool DeletePattern(std::string_view name) const;

private:
    os::IniFile m_file;
};
