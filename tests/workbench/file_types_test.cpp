// The program as the one that opens LV files: registry, desktop entries and the question of the start.
#include <gmock/gmock.h>

#include <unistd.h>

#include "platform/os/code_page.h"
#include "platform/os/desktop_files.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "support/files.h"
#include "support/process.h"
#include "support/started_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/setup/ext_registry.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Registers the program for the LV file extensions and reads the outcome back from where the
// system looks: the class keys of the registry, the MIME package, the list of default programs and
// the desktop entry. The registry decides who owns an extension, and the desktop files are derived
// from it. The later tests start the whole application and check that it registers free extensions
// by itself but asks before it takes one from another program.
const std::string kClasses = R"(Software\Classes\)";

// Reads below the classes key; without a name it takes the key's default value. The optional keeps
// a missing value apart from one that is there but has no text.
std::optional<std::string> Value(const std::string& key, std::string_view name = "") {
    return os::RegistryGet(kClasses + key, name);
}

TEST(FileTypes, TheFirstRegistrationTakesEveryFreeExtensionAndTellsTheDesktop) {
    CKavroExtRegistry registry("/opt/vun/bin/VunKavro");
    ASSERT_TRUE(registry.WriteShellExtensionEntry());
    // The argument is the force flag. Without it only free extensions are taken, which here are
    // all 40, so AllAssociated holds afterwards.
    registry.RegisterFileTypes(false);
    EXPECT_TRUE(registry.AllAssociated());
    EXPECT_EQ(CKavroExtRegistry::GetFileTypes().size(), 40U);

    EXPECT_EQ(Value("VunKavro.GAEB-File"), "GAEB-Datei");
    EXPECT_EQ(Value(R"(VunKavro.GAEB-File\DefaultIcon)"), "/opt/vun/bin/VunKavro,1");
    // Program and file are quoted separately, so a blank in either path does not split the
    // command.
    EXPECT_EQ(Value(R"(VunKavro.GAEB-File\shell\open\command)"), R"("/opt/vun/bin/VunKavro" "%1")");
    // Registry texts are stored in the ANSI code page, hence the suffix. The MIME package further
    // down is compared with a plain literal, because its texts are converted on the way out.
    EXPECT_EQ(Value(R"(VunKavro.GAEB-File\shell\open)"), "Öffnen"_ansi);
    // The default value of shell names the verb, while that of shell\open is the text shown for
    // it.
    EXPECT_EQ(Value(R"(VunKavro.GAEB-File\shell)"), "open");
    EXPECT_EQ(os::RegistryGetNumber(kClasses + "VunKavro.GAEB-File", "UseVunShellExtension"), 1U);
    // Only the GAEB class takes part in the shell extension. For another class the number is
    // missing altogether, which differs from being switched off with 0.
    EXPECT_EQ(os::RegistryGetNumber(kClasses + "VunKavro.OENORM-File", "UseVunShellExtension"), std::nullopt);
    // The first row of a class describes it.
    EXPECT_EQ(Value("VunKavro.OENORM-File"), "ÖNORM-Datei"_ansi);
    EXPECT_EQ(Value(".onlv"), "VunKavro.OENORM-File");
    EXPECT_EQ(registry.GetOpenProgramName(".x83"), "VunKavro");
    EXPECT_EQ(registry.GetClassDescription(".rsx"), "RAW Standaard Uitwisselingsformaat in XML");
    EXPECT_TRUE(registry.IsShellExtensionUsed());

    const std::string entry = R"(Software\VUN\LvShellExtension\VUN-Kavro)";
    EXPECT_EQ(os::RegistryGet(entry, "Class"), "VunKavro.GAEB-File");
    EXPECT_EQ(os::RegistryGet(entry, "PossibleExt"), std::string(CKavroExtRegistry::GetPossibleExtensions()));
    EXPECT_EQ(os::RegistryGet(entry, "TextContextEntry"), "Mit VUN-K&avro öffnen"_ansi);

    // Each extension gets a MIME type of its own, named after it without the dot, so one extension
    // can later be dropped without touching others of the same class.
    EXPECT_THAT(test::ReadFile(os::MimePackagesFolder() / "vun-kavro.xml"),
                HasSubstr("<mime-type type=\"application/x-vun-lv-onlv\">\n    <comment>ÖNORM-Datei</comment>\n"
                          "    <glob pattern=\"*.onlv\"/>"));
    EXPECT_THAT(test::ReadFile(os::ConfigHome() / "mimeapps.list"),
                HasSubstr("application/x-vun-lv-d81=vun-kavro.desktop\n"));
}

TEST(FileTypes, AnotherProgramsExtensionIsTakenOnlyWhenForced) {
    os::RegistrySet(kClasses + ".d83", "", "Other.Tender");
    // Without a default value the extension counts as free.
    os::RegistrySet(kClasses + ".x83", "Note", "x");
    // A command that names the program unquoted is no proof of ownership.
    os::RegistrySet(kClasses + R"(VunKavro.RSX-File\shell\open\command)", "", "/opt/vun/bin/VunKavro %1");

    CKavroExtRegistry registry("/opt/vun/bin/VunKavro");
    // Unforced, the extension with a foreign class is passed over and the rest are taken. The
    // unquoted command of the program's own class is rewritten in its quoted form.
    registry.RegisterFileTypes(false);
    EXPECT_FALSE(registry.AllAssociated());
    EXPECT_EQ(Value(".d83"), "Other.Tender");
    EXPECT_EQ(Value(".x83"), "VunKavro.GAEB-File");
    EXPECT_EQ(Value(R"(VunKavro.RSX-File\shell\open\command)"), R"("/opt/vun/bin/VunKavro" "%1")");
    // The list of default programs must not claim an extension that the registry leaves to another
    // program.
    EXPECT_THAT(test::ReadFile(os::ConfigHome() / "mimeapps.list"), Not(HasSubstr("x-vun-lv-d83=")));

    registry.RegisterFileTypes(true);
    EXPECT_TRUE(registry.AllAssociated());
    EXPECT_EQ(Value(".d83"), "VunKavro.GAEB-File");
}

TEST(FileTypes, UnassociatingKeepsTheClassAndTheDesktopFollows) {
    CKavroExtRegistry registry("/opt/vun/bin/VunKavro");
    registry.RegisterFileTypes(false);
    // Removes the key of the extension alone. The class remains, since .dta and other extensions
    // still point to it.
    ASSERT_TRUE(registry.Unassociate(".onlv", "VunKavro.OENORM-File"));
    EXPECT_FALSE(os::RegistryHasKey(kClasses + ".onlv"));
    EXPECT_EQ(Value(".dta"), "VunKavro.OENORM-File");
    EXPECT_TRUE(registry.IsClassOwned("VunKavro.OENORM-File"));
    EXPECT_TRUE(registry.Unassociate(".onlv", "VunKavro.OENORM-File"));  // nothing to do

    // Unassociate leaves the desktop files as they are; they follow only with this call, which
    // rebuilds them from the registry.
    ASSERT_TRUE(registry.UpdateDesktopEntries());
    EXPECT_THAT(test::ReadFile(os::MimePackagesFolder() / "vun-kavro.xml"), Not(HasSubstr("*.onlv")));
    const std::string defaults = test::ReadFile(os::ConfigHome() / "mimeapps.list");
    EXPECT_THAT(defaults, Not(HasSubstr("x-vun-lv-onlv")));
    EXPECT_THAT(defaults, HasSubstr("x-vun-lv-dta=vun-kavro.desktop"));

    // Switching off writes 0 instead of deleting the number.
    registry.SetShellExtensionUse(false);
    EXPECT_EQ(os::RegistryGetNumber(kClasses + "VunKavro.GAEB-File", "UseVunShellExtension"), 0U);
    EXPECT_FALSE(registry.IsShellExtensionUsed());
}

TEST(FileTypes, TheShownProgramIsTheLastPartOfTheOpenCommandsProgram) {
    // A quoted program ends at its closing quote, so "/opt/a b/Kalkulation" keeps its blank; an
    // unquoted one ends at the first blank. Both kinds of slash divide the path, and an extension
    // such as .exe stays in the shown name.
    const struct {
        std::string command;
        std::string shown;
    } cases[] = {
        {R"("C:\Programme\VUN\VunKavro.exe" "%1")", "VunKavro.exe"},
        {R"("/opt/a b/Kalkulation" "%1")", "Kalkulation"},
        {R"(C:\Tools\Lv.exe /dde)", "Lv.exe"},
        {R"(/usr/bin/lvtool %1)", "lvtool"},
    };
    CKavroExtRegistry registry("/opt/vun/bin/VunKavro");
    os::RegistrySet(kClasses + ".d81", "", "Other.Tender");
    for (const auto& [command, shown] : cases) {
        // The command is replaced in each pass while the registry object stays the same, so the
        // name has to be looked up anew with each call.
        os::RegistrySet(kClasses + R"(Other.Tender\shell\open\command)", "", command);
        EXPECT_EQ(registry.GetOpenProgramName(".d81"), shown) << command;
    }
    EXPECT_EQ(registry.GetOpenProgramName(".d82"), "");
    EXPECT_EQ(registry.GetClassDescription(".d82"), "");
}

TEST(FileTypes, TheDesktopEntryIsValidAndHandsAFileOverWhole) {
    const fs::path log = os::HomeFolder() / "arguments";
    // The path holds a blank, a dollar sign and a double quote, all of which need escaping in the
    // command of a desktop entry. The script writes each argument in brackets of its own, so a
    // file name that was split would show up as several pairs.
    const fs::path program = test::WriteFile(os::HomeFolder() / "bin/a $b/Vun\"Kavro",
                                             "#!/bin/sh\nprintf '[%s]' \"$@\" > \"" + log.string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
    CKavroExtRegistry registry(program);
    registry.RegisterFileTypes(false);

    const fs::path desktop = CKavroExtRegistry::DesktopFile();
    EXPECT_THAT(test::ReadFile(desktop), HasSubstr("application/x-vun-lv-x83;"));
    const test::ProcessResult valid = test::RunProcess({"desktop-file-validate", desktop.string()});
    EXPECT_EQ(valid.status, 0);

    const fs::path file = test::WriteFile(os::HomeFolder() / "a\"b.x83", "<GAEB/>");
    // gio resolves the entry as a desktop would. It may return before the started script has
    // written its log, which is why the test waits below.
    const test::ProcessResult opened = test::RunProcess({"gio", "launch", desktop.string(), file.string()});
    ASSERT_EQ(opened.status, 0);
    // The shell creates the log before it writes into it.
    for (int i = 0; i < 500 && !(fs::exists(log) && fs::file_size(log) > 0); ++i) {
        // 500 rounds of 10 milliseconds limit the wait to about five seconds; after that the
        // comparison reads whatever is there.
        usleep(10'000);
    }
    EXPECT_EQ(test::ReadFile(log), "[" + file.string() + "]");
}

struct OptionsWindow final : ScanWindow {
    void OnDocumentCreated(CScanDoc&) override {}
    void OnDocumentClosing() override {}
    void OnBatchModeLeft() override {}
    std::optional<SaveTarget> AskSaveTarget(const SaveTarget& proposal) override { return proposal; }
    bool RunDataTakeover() override { return false; }
    void ShowFileTypeOptions() override { ++options; }

    int options = 0;
};

TEST(FileTypeOffer, AsksOnceWhenAnotherProgramHoldsAnExtension) {
    OptionsWindow window;
    // Each call builds a fresh host and application, so what the second start knows of the first
    // can only come from the registry and the stored settings. The host is declared before the
    // application and therefore outlives it. The window belongs to the test, because the parts
    // hold only a pointer to it.
    const auto start = [&window](std::deque<MessageAnswer> answers) {
        ScanAppParts parts;
        parts.window = &window;
        ScriptedHost host;
        host.answers = std::move(answers);
        CScanApp app(std::move(parts));
        EXPECT_TRUE(app.InitInstance({}));
        app.ExitInstance();
        return host.Transcript();
    };
    os::RegistrySet(kClasses + ".d83", "", "Other.Tender");
    // No refuses the takeover but leads to the options, so the user can choose single extensions.
    // The free .d81 is registered regardless of the answer, and .d83 stays with its owner.
    EXPECT_THAT(start({MessageAnswer::No}), testing::StartsWith("VUN-Kavro kann als Standard-Programm"));
    EXPECT_EQ(window.options, 1);
    EXPECT_EQ(Value(".d81"), "VunKavro.GAEB-File");
    EXPECT_EQ(Value(".d83"), "Other.Tender");
    // Asked at most once; the free types are still registered at every start.
    os::RegistryRemoveKey(kClasses + ".d81");
    EXPECT_EQ(start({}), "");
    EXPECT_EQ(Value(".d81"), "VunKavro.GAEB-File");
    EXPECT_EQ(Value(".d83"), "Other.Tender");
}

TEST(FileTypeOffer, YesTakesEveryExtensionOver) {
    // Must be set before the application is built below, as the offer is made during its start.
    os::RegistrySet(kClasses + ".p83", "", "Other.Tender");
    OptionsWindow window;
    ScanAppParts parts;
    parts.window = &window;
    test::StartedApp started(parts);
    started.host.answers = {};
    EXPECT_THAT(started.host.Transcript(), HasSubstr("Verknüpfungen ändern"));
    // The default answer of the scripted host is Yes.
    EXPECT_EQ(Value(".p83"), "VunKavro.GAEB-File");
    // Yes settles the matter, so the options are not opened as they are after No.
    EXPECT_EQ(window.options, 0);
    EXPECT_EQ(os::IniFile(started.app.GetUserIni()).Get("Optionen", "RegistrierungsAbfrageBeimStart"), "1");
}

}  // namespace
