/*
 * Translates ScanSettings to and from entries of the user profile. Reading has no error result: a
 * missing entry falls back to a default, to 0 or to an empty list. Both directions share the key
 * constants and the table of replace numbers, so a setting is read from the key it was written to.
 * The functions for the replace numbers take the section as a parameter, so that another INI file
 * can hold these numbers too.
 */
#include "workbench/settings/scan_settings.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/tokens.h"

namespace {

// Sections and keys are part of the stored profile: after renaming one, the value stored under the
// old name is no longer found.
constexpr std::string_view kFiles = "Dateien";
constexpr std::string_view kReplace = "Ersetzen";
constexpr std::string_view kOptions = "Optionen";
constexpr std::string_view kWindows = "Fenster";

constexpr std::string_view kUnitsFileKey = "EinheitenDatei";
constexpr std::string_view kEditorKey = "Editor";
constexpr std::string_view kPatternsFileKey = "ErsetzungsMuster";
constexpr std::string_view kSearchHistoryKey = "Suchen";
constexpr std::string_view kReplaceHistoryKey = "Ersetzen";
constexpr std::string_view kOutlierKey = "AusreisserProzentsatz";
constexpr std::string_view kMainWindowKey = "HauptFenster";
constexpr std::string_view kFormatDialogKey = "FormatAuswahl";

// One row is enough for a new number to be both read and written. The switches are int as well, so
// that one type of member pointer fits the whole table.
constexpr std::pair<std::string_view, int ScanReplaceSettings::*> kReplaceNumbers[] = {
    {"Suchbeginn", &ScanReplaceSettings::fromStart},
    {"Spaltenbegrenzung", &ScanReplaceSettings::columnLimit},
    {"SpalteVon", &ScanReplaceSettings::columnFrom},
    {"SpalteBis", &ScanReplaceSettings::columnTo},
    {"Wiederholungsbegrenzung", &ScanReplaceSettings::repeatLimit},
    {"Wiederholungsanzahl", &ScanReplaceSettings::repeatCount},
    {"Seitenbegrenzung", &ScanReplaceSettings::pageLimit},
    {"Seitenanzahl", &ScanReplaceSettings::pageCount},
    {"ErsetzungsOptionen", &ScanReplaceSettings::options},
};

std::filesystem::path ReadPath(const os::IniFile& profile, std::string_view key,
                               const std::filesystem::path& fallback) {
    const std::string path = profile.Get(kFiles, key).value_or("");
    return path.empty() ? fallback : std::filesystem::path(path);
}

std::vector<chain> ReadHistory(const os::IniFile& profile, std::string_view key) {
    const std::string list = profile.Get(kReplace, key).value_or("");
    // The rest is a view into the list and gets shorter with each token, so the list has to live
    // until the loop ends.
    std::string_view rest = list;
    std::vector<chain> history;
    while (const std::optional<chain> text = VunStrTokenGet(rest, true)) {
        history.push_back(text->Left(ScanReplaceSettings::kMaxTextLength));
        if (history.size() == ScanReplaceSettings::kMaxHistory) {
            break;
        }
    }
    return history;
}

void WriteHistory(const os::IniFile& profile, std::string_view key, const std::vector<chain>& history) {
    chain list;
    for (int index = 0; index < std::min<int>(history.size(), ScanReplaceSettings::kMaxHistory); ++index) {
        VunStrTokenPut(history[index], list);
    }
    profile.Set(kReplace, key, list);
}

// Missing ones are 0.
template <std::size_t Count>
std::array<int, Count> ReadWindowNumbers(const os::IniFile& profile, std::string_view key) {
    std::array<int, Count> numbers{};
    // With five numbers asked for, "10 20" gives 10, 20, 0, 0, 0; surplus tokens are ignored.
    IterTokensOfChain token(profile.Get(kWindows, key).value_or(""), ' ');
    for (std::size_t index = 0; index < Count && token; ++index, ++token) {
        numbers[index] = (*token).ToInt();
    }
    return numbers;
}

}  // namespace

// A missing key sets its member to 0 instead of leaving the former value, so nothing of the
// previous settings survives in these numbers. The histories are not touched.
void ReadReplaceNumbers(const os::IniFile& file, std::string_view section, ScanReplaceSettings& settings) {
    for (const auto& [key, member] : kReplaceNumbers) {
        settings.*member = file.GetInt(section, key, 0);
    }
}

void WriteReplaceNumbers(const os::IniFile& file, std::string_view section, const ScanReplaceSettings& settings) {
    for (const auto& [key, member] : kReplaceNumbers) {
        file.Set(section, key, chain(settings.*member));
    }
}

ScanSettings ReadScanSettings(const os::IniFile& userProfile, const std::filesystem::path& supplementFolder) {
    ScanSettings settings;
    settings.unitsFile = ReadPath(userProfile, kUnitsFileKey, supplementFolder / "Einheit.fmt");
    settings.editor = userProfile.Get(kFiles, kEditorKey).value_or("notepad.exe");
    settings.replacePatternsFile = ReadPath(userProfile, kPatternsFileKey, supplementFolder / "Ersetzen.mst");

    settings.replace.searchHistory = ReadHistory(userProfile, kSearchHistoryKey);
    settings.replace.replaceHistory = ReadHistory(userProfile, kReplaceHistoryKey);
    ReadReplaceNumbers(userProfile, kReplace, settings.replace);

    // A missing entry reads as 0, which lies outside the range, so the default of 5 stays; 100 is
    // turned down in the same way.
    if (const int percent = userProfile.GetInt(kOptions, kOutlierKey, 0); percent >= 1 && percent <= 99) {
        settings.outlierPercent = percent;
    }

    // The order of the names must match the order in which WriteScanSettings formats the numbers.
    const auto [maximized, left, top, width, height] = ReadWindowNumbers<5>(userProfile, kMainWindowKey);
    settings.mainWindow = {maximized != 0, left, top, width, height};
    const auto [dialogLeft, dialogTop] = ReadWindowNumbers<2>(userProfile, kFormatDialogKey);
    // A negative position of the dialog becomes 0, while the main window keeps its numbers as
    // stored.
    settings.formatDialogLeft = std::max(dialogLeft, 0);
    settings.formatDialogTop = std::max(dialogTop, 0);
    return settings;
}

void WriteScanSettings(const os::IniFile& userProfile, const ScanSettings& settings) {
    // Lives until the function returns and so spans all the Set calls below.
    const os::IniBatch batch;
    userProfile.Set(kFiles, kUnitsFileKey, settings.unitsFile.native());
    userProfile.Set(kFiles, kEditorKey, settings.editor.native());
    userProfile.Set(kFiles, kPatternsFileKey, settings.replacePatternsFile.native());

    WriteHistory(userProfile, kSearchHistoryKey, settings.replace.searchHistory);
    WriteHistory(userProfile, kReplaceHistoryKey, settings.replace.replaceHistory);
    WriteReplaceNumbers(userProfile, kReplace, settings.replace);

    userProfile.Set(kOptions, kOutlierKey, chain(settings.outlierPercent));

    const MainWindowPlacement& window = settings.mainWindow;
    // The d writes the bool as 1 or 0; without it fmt would write true or false, while
    // ReadWindowNumbers expects numbers. A maximized window at 100, 50 with a size of 1200 by 800
    // becomes "1 100 50 1200 800".
    userProfile.Set(
        kWindows, kMainWindowKey,
        fmt::format("{:d} {} {} {} {}", window.maximized, window.left, window.top, window.width, window.height));
    userProfile.Set(kWindows, kFormatDialogKey,
                    fmt::format("{} {}", settings.formatDialogLeft, settings.formatDialogTop));
}
