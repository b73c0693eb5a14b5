/*
 * Carries stored settings forward by walking two tables, one of export drivers and one of changes
 * to the user's profile, and comparing the stored release number with each entry. The comparison
 * is by characters, not by numeric value, so new entries must keep the same leading digits scheme.
 * Program settings and user settings are upgraded independently. Neither function stores a new
 * release number, so a second call with the same old number repeats the steps.
 */
#include "workbench/application/settings_upgrade.h"

#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/tokens.h"
#include "platform/os/code_page.h"
#include "platform/os/library.h"

namespace {

constexpr std::string_view kFiles = "Dateien";
constexpr std::string_view kLanguage = "Sprache";
constexpr std::string_view kReleaseWithLanguages = "074101005";

struct NewDriver {
    std::string_view since;
    std::string_view key;
    std::string_view library;
    std::string_view title;
};

// With a stored release of "0535", SIA451 is passed over, as "0535" sorts after "0530bc", while
// the four rows from "0540bb" and "0510" upwards are compared singly and only those from "0540bb"
// on are due.
constexpr NewDriver kNewDrivers[] = {
    {"0510", "GAEB90", "KavroGaeb90.dll", "GAEB 90"},
    {"0510", "GAEB2000", "KavroGaeb2000.dll", "GAEB 2000"},
    {"0530bc", "SIA451", "KavroSia451.dll", "SIA 451"},
    {"0540bb", "ÖNORM"_ansi, "KavroOenorm.dll", "ÖNORM"_ansi},
    {"0540bf", "GAEBDAXML", "KavroGaebDaXml.dll", "GAEB DA XML"},
    {"064001001", "ÖNORM A2063"_ansi, "KavroOnrmXml.dll", "ÖNORM A2063"_ansi},
};

void EnterDriver(const NewDriver& driver, const os::IniFile& exportList) {
    chain tokens;
    VunStrTokenPut(driver.library, tokens);
    VunStrTokenPut(driver.title, tokens);
    VunProfilePutString("Export-Treiber", driver.key, tokens, exportList.Path());
}

void DropOldImportSettings(const os::IniFile& profile) {
    profile.RemoveSection("Import-GAEB");
    profile.RemoveKey("Optionen", "SeitenEndeEinfuegen");
    profile.RemoveKey(kFiles, "ZeilenProSeiteImLV");
}

// The first currency key is named differently in GAEB90 than in the other sections. Only the value
// "EURO" is replaced; a missing key is not created.
void UseIsoCodeForEuro(const os::IniFile& profile) {
    for (const std::string_view section : {"GAEB90", "GAEB2000", "GAEBDAXML", "QVO"}) {
        const char* first = section == "GAEB90" ? "Waehrung" : "WaehrungKurz";
        for (const char* key : {first, "Waehrung1", "Waehrung2", "Waehrung3", "Waehrung4", "Waehrung5"}) {
            if (profile.Get(section, key) == "EURO") {
                profile.Set(section, key, "EUR");
            }
        }
    }
}

void DropOldEditorSettings(const os::IniFile& profile) {
    // A missing entry counts as empty text, which contains neither program name, so its settings
    // are left alone.
    const auto names = [&](std::string_view key, std::string_view program) {
        return FindNoCase(profile.Get(kFiles, key).value_or(""), program) != std::string_view::npos;
    };
    if (names("DateiBetrachter", "vunview.exe")) {
        profile.RemoveKey(kFiles, "DateiBetrachterBrauchtKurzeNamen");
    }
    if (names("DateiEditor", "vunedit.exe")) {
        profile.RemoveKey(kFiles, "DateiEditor");
        profile.RemoveKey(kFiles, "DateiEditorBrauchtKurzeNamen");
    }
    profile.RemoveSection("VUNEDIT");
}

struct UserStep {
    std::string_view since;
    void (*run)(const os::IniFile& profile);
};

// The final "z" makes a step cover lettered releases too: "0601b" sorts below "0601z" and is
// upgraded, "0602" is not.
constexpr UserStep kUserSteps[] = {
    {"0520z", DropOldImportSettings},
    {"0601z", UseIsoCodeForEuro},
    {"0620bj", DropOldEditorSettings},
    {"0622z", [](const os::IniFile& profile) { profile.RemoveSection("VUNVIEW"); }},
    {kReleaseWithLanguages, [](const os::IniFile& profile) { profile.Set(kLanguage, "Anzeige", ""); }},
};

}  // namespace

void UpgradeProgramSettings(std::string_view releaseNr, const os::IniFile& profile, const os::IniFile& exportList) {
    for (const NewDriver& driver : kNewDrivers) {
        // A driver whose library is not installed is left out of the export list, however old the
        // settings are.
        if (releaseNr < driver.since && VunFileTestExist(os::LibraryFile(driver.library))) {
            EnterDriver(driver, exportList);
        }
    }
    if (releaseNr < kReleaseWithLanguages) {
        profile.Set(kLanguage, "EN", "KavroResEn.dll");
    }
}

void UpgradeUserSettings(std::string_view releaseNr, const os::IniFile& profile) {
    for (const UserStep& step : kUserSteps) {
        if (releaseNr < step.since) {
            step.run(profile);
        }
    }
}
