/*
 * Takes an application object through start and exit against a scripted host and checks the files,
 * profile entries and messages that result. The fixture holds the host, the application object and
 * the paths it is expected to use. A test may plant ini files or folders, calls Run, then reads
 * the profile back or compares the host's transcript. Run can be repeated on one object, so
 * effects left on disk by one start show up in the next.
 */
#include "framework/app/app.h"

#include <gmock/gmock.h>

#include "base/files/profile.h"
#include "base/system/version.h"
#include "platform/host/scripted_host.h"
#include "platform/os/paths.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct TestApp : CVunApp {
    TestApp() : CVunApp("Probe") { m_options.language = true; }

    // The result is taken before ExitInstance, which runs even after a failed start, so a test can
    // call Run again on the same object.
    bool Run() {
        const bool started = InitInstance({});
        ExitInstance();
        return started;
    }

    std::chrono::year_month_day GetReleaseDate() const override { return {}; }
    CVunFilePath GetSharedIniPath() const override { return sharedIni; }
    bool IsFirstStartRun() const override { return firstStart; }
    // Returns false on a first-start run, so Run's result then says nothing about errors.
    bool InitApplication() override { return !firstStart; }
    void OnUserRelease(const chain& releaseNr) override { userRelease = releaseNr; }

    // Only the path is set here. With no file written there, a test starts without a shared ini.
    CVunFilePath sharedIni = os::HomeFolder() / "VunPro.ini";
    bool firstStart = false;
    // The initial text differs from an empty release, so a call with "" can be told from no call.
    chain userRelease = "not asked";
};

class App : public testing::Test {
protected:
    // Declared before m_app, so the host is built first and destroyed last.
    ScriptedHost m_host;
    TestApp m_app;
    CVunFilePath m_folder = os::DataHome() / "VUN/Probe";
    CVunFilePath m_programIni{m_folder, os::ProgramPath().stem(), "ini"};
};

TEST_F(App, TheFirstStartFillsTheUsersFolderSilentlyAndLaterOnesOverwriteNothing) {
    ASSERT_TRUE(m_app.Run());
    EXPECT_EQ(m_app.GetProgramDir(), m_folder);
    EXPECT_EQ(m_app.GetUserIni(), m_programIni);
    EXPECT_EQ(m_app.userRelease, "");
    // The default of 9 shows that the 0 is a stored entry and not a missing one.
    EXPECT_EQ(m_app.GetProfileInt("Netzwerk", "UserProfile", 9), 0);

    const CVunFilePath units(m_folder, "Einheit.fmt");
    EXPECT_TRUE(units.IsFile());
    // Changed content reveals whether the second start would write the supplied file again.
    test::WriteFile(units, "mine");
    ASSERT_TRUE(m_app.Run());
    EXPECT_EQ(m_app.userRelease, CVunProductVersion().GetIntern());
    EXPECT_EQ(test::ReadFile(units), "mine");
    EXPECT_EQ(m_host.Transcript(), "");
}

TEST_F(App, TheNetworkSwitchGivesEachUserAProfile) {
    test::WriteFile(m_programIni, "[Netzwerk]\nUserProfile=1\n");
    ASSERT_TRUE(m_app.Run());
    EXPECT_EQ(m_app.GetProfile().GetDirectory(), os::ConfigHome() / "VUN/Probe");
    for (const CVunFilePath& profile : {m_programIni, m_app.GetUserIni()}) {
        EXPECT_EQ(VunProfileGetString("Version", "Release", "", profile), CVunProductVersion().GetExtern());
    }
}

TEST_F(App, ASharedIniMustNameAFolderThatExists) {
    // An ini without an entry and an entry naming a missing folder both stop the start, with
    // different messages.
    test::WriteFile(m_app.sharedIni, "");
    EXPECT_FALSE(m_app.Run());
    VunProfilePutPath("VUN", "ProgrammErgaenzungsPfad", os::HomeFolder() / "shared", m_app.sharedIni);
    EXPECT_FALSE(m_app.Run());
    ASSERT_EQ(m_host.messages.size(), 2U);
    EXPECT_THAT(m_host.messages[0].text, StartsWith("Die Datei"));
    EXPECT_THAT(m_host.messages[1].text, StartsWith("Das Programmerg"));

    create_directory(os::HomeFolder() / "shared");
    EXPECT_TRUE(m_app.Run());
    EXPECT_EQ(m_app.GetProgramDir(), os::HomeFolder() / "shared");
}

TEST_F(App, AFirstStartRunNeedsNoFolderAndLeavesTheUpgradeForLater) {
    test::WriteFile(m_app.sharedIni, "");
    m_app.firstStart = true;
    m_app.Run();
    EXPECT_EQ(m_host.Transcript(), "");
    // Getting the default back proves that no release number was stored.
    EXPECT_EQ(m_app.GetProfileString("Version", "ReleaseNr", "none"), "none");
}

TEST_F(App, AMissingLanguageFallsBackToGermanAndStaysChosen) {
    test::WriteFile(m_programIni, "[Sprache]\nAnzeige=en\nen=/no/en.txt\n");
    EXPECT_TRUE(m_app.Run());
    EXPECT_EQ(m_host.Transcript(), "Die Sprachen-Resourcen-DLL \"/no/en.txt\" ist nicht vorhanden!");
    EXPECT_FALSE(m_app.SetLanguage("fr"));
    // The refused "fr" must leave the stored choice alone, while the empty name below removes the
    // entry.
    EXPECT_EQ(m_app.GetProfileString("Sprache", "Anzeige"), "en");
    EXPECT_TRUE(m_app.SetLanguage(""));
    EXPECT_EQ(m_app.GetProfileString("Sprache", "Anzeige", "none"), "none");
}

TEST_F(App, RecentFilesAreUniqueAndBounded) {
    ASSERT_TRUE(m_app.Run());
    const RecentFiles recent = m_app.GetRecentFiles();
    // Newest first, at most four: after "/e" the list is e, d, c, b and "/a" has dropped out.
    // Adding "/c" again moves it to the front, and removing "/d" leaves c, e, b.
    for (const char* file : {"/a", "/b", "/c", "/d", "/e", "/c"}) {
        recent.Add(file);
    }
    recent.Remove("/d");
    EXPECT_THAT(recent.List(), ElementsAre("/c", "/e", "/b"));
}

}  // namespace
