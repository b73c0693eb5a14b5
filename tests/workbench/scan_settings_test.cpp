/*
 * Reads and writes the program's settings through a profile in a temporary folder and compares
 * whole ScanSettings, so that a field lost on the way shows up in the comparison.
 */
#include "workbench/settings/scan_settings.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace {

TEST(ScanSettings, MissingAndSenselessValuesGetTheirDefaults) {
    const test::TempDir folder;
    // The numbers of one entry are judged apart: of "-3 40" the left position falls back to its
    // default while the top keeps 40. A percentage of 100 is refused as well.
    const os::IniFile profile(test::WriteFile(folder / "user.ini",
                                              "[Dateien]\nEinheitenDatei=\n[Optionen]\nAusreisserProzentsatz=100\n"
                                              "[Fenster]\nFormatAuswahl=-3 40\n"));
    const ScanSettings expected{.unitsFile = folder / "Einheit.fmt",
                                .editor = "notepad.exe",
                                .replacePatternsFile = folder / "Ersetzen.mst",
                                .formatDialogTop = 40};
    EXPECT_EQ(ReadScanSettings(profile, folder.Path()), expected);
}

TEST(ScanSettings, ComeBackAsTheyWereWritten) {
    const test::TempDir folder;
    const os::IniFile profile(folder / "user.ini");
    // The values are picked to strain the file: outer blanks, quotes, a backslash, a letter beyond
    // the Western code page, an empty text in a history. The main window may keep a negative
    // position, unlike the format dialog.
    const ScanSettings settings{
        .unitsFile = "/Büro Č/Einheit.fmt",
        .editor = "editor",
        .replacePatternsFile = "/muster.mst",
        .replace = {.searchHistory = {" a \"b\" ", "c\\d"},
                    .replaceHistory = {"", "x y"},
                    .columnTo = 80,
                    .options = 24},
        .outlierPercent = 9,
        .mainWindow = {true, -8, 2, 800, 600},
        .formatDialogLeft = 3,
    };
    WriteScanSettings(profile, settings);
    EXPECT_EQ(ReadScanSettings(profile, folder.Path()), settings);
}

}  // namespace
