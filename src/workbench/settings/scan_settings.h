// The working settings of the scanning tools, which the user profile keeps from run to run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/chain.h"
#include "platform/os/ini_file.h"

// What search and replace was last set to.
struct ScanReplaceSettings {
    static constexpr int kMaxHistory = 10;
    static constexpr int kMaxTextLength = 75;

    std::vector<chain> searchHistory;  // the first is the current text
    std::vector<chain> replaceHistory;
    int fromStart = 0;
    int columnLimit = 0;
    int columnFrom = 0;
    int columnTo = 0;
    int repeatLimit = 0;
    int repeatCount = 0;
    int pageLimit = 0;
    int pageCount = 0;
    int options = 0;  // ScanEntryOption bits

    bool operator==(const ScanReplaceSettings&) const = default;
};

// All zero until the window has been shown once.
struct MainWindowPlacement {
    bool maximized = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const MainWindowPlacement&) const = default;
};

struct ScanSettings {
    static constexpr int kDefaultOutlierPercent = 5;

    std::filesystem::path unitsFile;
    std::filesystem::path editor;  // the program that edits the units file
    std::filesystem::path replacePatternsFile;
    ScanReplaceSettings replace;
    int outlierPercent = kDefaultOutlierPercent;  // of the export's OZ check, 1 to 99
    MainWindowPlacement mainWindow;
    int formatDialogLeft = 0;
    int formatDialogTop = 0;

    bool operator==(const ScanSettings&) const = default;
};

// The numbers and options, which a replace pattern keeps under the same keys as the profile.
void ReadReplaceNumbers(const os::IniFile& file, std::string_view section, ScanReplaceSettings& settings);
void WriteReplaceNumbers(const os::IniFile& file, std::string_view section, const ScanReplaceSettings& settings);

// Files that the profile does not name lie in the supplement folder.
ScanSettings ReadScanSettings(const os::IniFile& userProfile, const std::filesystem::path& supplementFolder);
void WriteScanSettings(const os::IniFile& userProfile, const ScanSettings& settings);
