/*
 * Checks how registry entries become commands that the desktop offers for certain files.
 * RegisterEntry writes an entry and the open command of its class, LoadLvShellExtEntries reads the
 * usable ones back, and DllRegisterServer makes a desktop file and a MIME package from them. The
 * registry is the only link between these steps, so the entries must be written before either
 * function is called. The last test takes one entry the whole way: it is validated, launched with
 * a file and removed again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "companions/shellext/lv_shell_ext.h"
#include "platform/os/code_page.h"
#include "platform/os/registry.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The closing backslash lets an entry's name be appended directly.
const std::string kEntries = R"(Software\VUN\LvShellExtension\)";

// An entry as the main program registers it, with its class's open command.
void RegisterEntry(const std::string& name, const std::string& fileClass, const std::string& extensions,
                   const fs::path& program) {
    const std::string key = kEntries + name;
    ASSERT_TRUE(os::RegistrySet(key, "Class", fileClass));
    ASSERT_TRUE(os::RegistrySet(key, "PossibleExt", extensions));
    // The text is stored in the ANSI code page, and the & marks the access key. The desktop file
    // must show it as UTF-8 and without the &.
    ASSERT_TRUE(os::RegistrySet(key, "TextContextEntry", "Mit VUN-K&avro öffnen"_ansi));
    ASSERT_TRUE(os::RegistrySet(R"(Software\Classes\)" + fileClass + R"(\shell\open\command)", "",
                                "\"" + program.string() + "\" \"%1\""));
}

TEST(LvShellExt, TakesTheEntriesThatAreCompleteAndSwitchedOn) {
    RegisterEntry("VUN-Kavro", "VunKavro.GAEB-File", ".d81|.D83|.x83|", "/opt/vun/bin/VunKavro");
    RegisterEntry("Off", "Off.Class", ".d83", "/opt/off");
    // The switch stands at the file class, not at the entry, and the number 0 turns the entry off.
    ASSERT_TRUE(os::RegistrySetNumber(R"(Software\Classes\Off.Class)", "UseVunShellExtension", 0));
    RegisterEntry("TextZero", "Text.Class", ".p83.x84", "/opt/text zero");
    // The text "0" is not the number 0, so this entry stays switched on and is expected in the
    // list below.
    ASSERT_TRUE(os::RegistrySet(R"(Software\Classes\Text.Class)", "UseVunShellExtension", "0"));
    // The entry has its three values, but None.Class has no open command, so there is no program
    // to start and the entry is dropped.
    ASSERT_TRUE(os::RegistrySet(kEntries + "NoCommand", "Class", "None.Class"));
    ASSERT_TRUE(os::RegistrySet(kEntries + "NoCommand", "PossibleExt", ".d83"));
    ASSERT_TRUE(os::RegistrySet(kEntries + "NoCommand", "TextContextEntry", "x"));

    const std::vector<LvShellExtEntry> entries = LoadLvShellExtEntries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].key, "VUN-Kavro");
    EXPECT_EQ(entries[0].program, "/opt/vun/bin/VunKavro");
    // The extensions come back in lower case, and the bar at the end of ".d81|.D83|.x83|" gives no
    // empty fourth one.
    EXPECT_EQ(entries[0].extensions, (std::vector<std::string>{".d81", ".d83", ".x83"}));
    EXPECT_EQ(entries[1].key, "TextZero");
    EXPECT_EQ(entries[1].program, "/opt/text zero");
    // The bars are not needed: ".p83.x84" is also split, at the dot that begins the next
    // extension.
    EXPECT_EQ(entries[1].extensions, (std::vector<std::string>{".p83", ".x84"}));
    EXPECT_EQ(entries[1].offset, 1);
}

TEST(LvShellExt, TheProgramOfAnOpenCommandLosesItsQuotesAndArguments) {
    // Quotes decide where the program ends. Inside them the blank of "/opt/a b/VunKavro" belongs
    // to the path; without them the path ends at the blank before the argument.
    const struct {
        std::string command;
        fs::path program;
    } cases[] = {
        {R"("/opt/a b/VunKavro" "%1")", "/opt/a b/VunKavro"},
        {R"(/opt/VunKavro "%1")", "/opt/VunKavro"},
        {R"(x "%1")", "x"},
    };
    for (const auto& [command, program] : cases) {
        EXPECT_EQ(GetOpenCommandProgram(command), program) << command;
    }
}

TEST(LvShellExt, RegisteringWritesAValidDesktopEntryThatHandsTheFileOverWhole) {
    const fs::path log = test::HomePath() / "arguments";
    // The blank and the dollar sign in the folder and the quote in the program's name need
    // escaping in the Exec line of a desktop entry. The script puts each argument in brackets of
    // its own, so a file name split in two would show as two pairs.
    const fs::path program = test::WriteFile(test::HomePath() / "bin/a $b/Vun\"Kavro",
                                             "#!/bin/sh\nprintf '[%s]' \"$@\" > \"" + log.string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
    RegisterEntry("VUN-Kavro", "VunKavro.GAEB-File", ".d81|.x83|", program);

    ASSERT_EQ(DllRegisterServer(), 0);
    const LvShellExtEntry entry = LoadLvShellExtEntries().at(0);
    const fs::path desktop = LvShellExtDesktopFile(entry);
    const std::string text = test::ReadFile(desktop);
    EXPECT_NE(text.find("Name=Mit VUN-Kavro öffnen\n"), std::string::npos) << text;
    // Each extension has a MIME type of its own, named without the dot: .d81 gives
    // application/x-vun-lv-d81. The glob in the MIME package ties files with that ending to the
    // type.
    EXPECT_NE(text.find("MimeType=application/x-vun-lv-d81;application/x-vun-lv-x83;\n"), std::string::npos) << text;
    EXPECT_NE(test::ReadFile(LvShellExtMimePackage(entry)).find(R"(<glob pattern="*.x83"/>)"), std::string::npos);

    const test::ProcessResult valid = test::RunProcess({"desktop-file-validate", desktop.string()});
    EXPECT_EQ(valid.status, 0);

    const fs::path file = test::WriteFile(test::HomePath() / "a\"b.x83", "");
    const test::ProcessResult opened = test::RunProcess({"gio", "launch", desktop.string(), file.string()});
    ASSERT_EQ(opened.status, 0);
    // The shell creates the log before it writes into it.
    for (int i = 0; i < 500 && !(fs::exists(log) && fs::file_size(log) > 0); ++i) {
        // The launch may return before the program has run, so the test waits, at most 500 times
        // 10 ms, which is 5 seconds.
        usleep(10'000);
    }
    EXPECT_EQ(test::ReadFile(log), "[" + file.string() + "]");

    ASSERT_EQ(DllUnregisterServer(), 0);
    EXPECT_FALSE(fs::exists(desktop));
    EXPECT_FALSE(fs::exists(LvShellExtMimePackage(entry)));
}

}  // namespace
