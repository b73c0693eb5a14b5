/*
 * Checks the C interface that an installer calls: writing and reading VunPro.ini, finding program
 * folders and answering questions about paths. A lookup that succeeds returns 0 and leaves its
 * text in a buffer of the library, which LastReturnString fetches character by character. The
 * lookups share that buffer, so a test reads it out or empties it before it asks for the next
 * text. Ini files, registry entries and a desktop entry are laid down first, and the answers are
 * compared with them. One test loads the library into Python instead, to see it work inside a
 * foreign program.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "companions/install/vun_install.h"
#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The installer's way of reading the buffer, which also empties it.
std::string LastReturnString() {
    // The index asked for is the length read so far, so the characters come in order from 0, and
    // the 0 behind the last one ends the loop. For "/srv" the indexes 0 to 4 are asked for, and
    // index 4 gives the 0.
    std::string text;
    for (int c; (c = VunInstGetCharOfLastReturnString(static_cast<int>(text.size()))) != 0;) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(VunInstall, WritesTheSupplementFolderOnceAndReportsAFailedWrite) {
    const test::TempDir folder;
    // The result tells two kinds of success apart: 2 when the entry was written, 1 when the file
    // already had one.
    EXPECT_EQ(VunInstSetDefaultsToVunProIni(folder.Path().c_str()), 2);
    EXPECT_EQ(os::IniFile(folder / "VunPro.ini").Get("VUN", "ProgrammErgaenzungsPfad"), folder.Path().string());
    EXPECT_EQ(VunInstSetDefaultsToVunProIni(folder.Path().c_str()), 1);
    EXPECT_EQ(VunInstSetDefaultsToVunProIni("/nonexistent"), kVunInstFailed);

    const test::TempDir other;
    // An entry that names another folder also counts as present: the call returns 1, and /srv/vun
    // is not replaced by the folder passed in.
    test::WriteFile(other / "VunPro.ini", "[VUN]\r\nProgrammErgaenzungsPfad=/srv/vun\r\n");
    EXPECT_EQ(VunInstSetDefaultsToVunProIni(other.Path().c_str()), 1);
    EXPECT_EQ(os::IniFile(other / "VunPro.ini").Get("VUN", "ProgrammErgaenzungsPfad"), "/srv/vun");
}

TEST(VunInstall, GivesElementsOfTheSupplementFolderThroughTheBuffer) {
    const test::TempDir folder;
    // Without VunPro.ini there is no supplement folder to build a path on, so the call gives -1
    // and leaves the buffer empty.
    EXPECT_EQ(VunInstGetPathOfElementInSupplementDir(folder.Path().c_str(), "Export.lst"), -1);
    EXPECT_EQ(VunInstGetCharOfLastReturnString(0), 0);

    test::WriteFile(folder / "VunPro.ini", "[VUN]\r\nProgrammErgaenzungsPfad=/srv/vun\r\n");
    ASSERT_EQ(VunInstGetPathOfElementInSupplementDir(folder.Path().c_str(), "Export.lst"), 0);
    EXPECT_EQ(VunInstGetCharOfLastReturnString(-1), 0);  // and empties it
    EXPECT_EQ(VunInstGetCharOfLastReturnString(0), 0);

    // The path is asked for again because index -1 has just emptied the buffer.
    ASSERT_EQ(VunInstGetPathOfElementInSupplementDir(folder.Path().c_str(), "Export.lst"), 0);
    EXPECT_EQ(LastReturnString(), "/srv/vun/Export.lst");
    EXPECT_EQ(VunInstGetCharOfLastReturnString(0), 0);
}

TEST(VunInstall, FindsAnApplicationByItsUninstallEntryThenItsFileClassElseProgramFiles) {
    // Two different folders show which of the two sources gave the answer.
    const test::TempDir installed;
    const test::TempDir registered;
    // The key is the application's name with "_is1" behind it, so a lookup of VUN-Tebo has to
    // append that ending.
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VUN-Tebo_is1";
    const std::string command = "Software\\Classes\\VunKavro.Imp.Lv\\shell\\open\\command";
    ASSERT_TRUE(os::RegistrySet(uninstall, "InstallLocation", installed.Path().string()));
    // The empty name stands for the key's default value. The expected answer is the folder of the
    // program, so the quotes, the program's own name and the argument behind it must all be
    // dropped.
    ASSERT_TRUE(os::RegistrySet(command, "", "\"" + (registered / "Vun Kavro").string() + "\" \"%1\""));

    ASSERT_EQ(VunInstGetVunAppDefDir("VUN-Tebo"), 0);
    EXPECT_EQ(LastReturnString(), installed.Path().string());
    ASSERT_EQ(VunInstGetVunAppDefDir("VUN-Kavro"), 0);
    EXPECT_EQ(LastReturnString(), registered.Path().string());
    // The table of file classes is exact about case.
    ASSERT_EQ(VunInstGetVunAppDefDir("vun-kavro"), 0);
    // With no match in the table the default folder comes back, and its last part is the name just
    // as it was passed in.
    EXPECT_EQ(fs::path(LastReturnString()).filename(), "vun-kavro");
    ASSERT_EQ(VunInstGetVunAppDefDir("VUN-Quenda"), 0);
    EXPECT_EQ(fs::path(LastReturnString()).parent_path().filename(), "VUN");

    ASSERT_EQ(VunInstGetVunAdresseDefDir(), 0);
    EXPECT_EQ(fs::path(LastReturnString()).filename(), "VUN-Adresse");
}

// An installer's script loads the library into a program of its own: the default folder is still the installation's.
TEST(VunInstall, TheDefaultFolderIsTheInstallationsWhicheverProgramLoadsTheLibrary) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a library built with the address sanitizer loads only into a program that has its runtime";
#endif
    // The script reads the buffer as LastReturnString does, with the growing length as the index.
    // The running program is python3 here, so a folder derived from the executable would be
    // Python's and the comparison below would fail.
    const std::string script =
        "import ctypes, sys\n"
        "library = ctypes.CDLL(sys.argv[1])\n"
        "assert library.VunInstGetVunAppDefDir(b'VUN-Quenda') == 0\n"
        "text = bytearray()\n"
        "while (c := library.VunInstGetCharOfLastReturnString(len(text))) != 0:\n"
        "    text.append(c)\n"
        "sys.stdout.write(text.decode())\n";
    const test::ProcessResult result =
        test::RunProcess({"python3", "-c", script, test::BuildPath("lib/vun-kavro/libVunInstall.so")});
    ASSERT_EQ(result.status, 0);
    // Paths are compared by their text, so bin is resolved first: the same folder spelled through
    // a symbolic link would count as different.
    EXPECT_EQ(fs::path(result.output), fs::weakly_canonical(test::BuildPath("bin")) / "VUN" / "VUN-Quenda");
}

TEST(VunInstall, FindsTheSpreadsheetProgramOfTheDesktop) {
    // Three steps lead to the answer: mimeapps.list names calc.desktop for the Excel type, its
    // Exec line names the program, and the program's parent folder is returned. The "%U" behind
    // the program must not become part of the path.
    const fs::path applications = test::HomePath() / ".local/share/applications";
    const fs::path program = test::WriteFile(test::HomePath() / "bin/calc", "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);
    test::WriteFile(applications / "calc.desktop",
                    "[Desktop Entry]\nType=Application\nName=Calc\nExec=" + program.string() + " %U\n");
    const fs::path defaults = test::HomePath() / ".config/mimeapps.list";
    test::WriteFile(defaults, "[Default Applications]\napplication/vnd.ms-excel=calc.desktop\n");
    ASSERT_EQ(VunInstGetExcelDir(), 0);
    EXPECT_EQ(LastReturnString(), program.parent_path().string());

    // The list of defaults still names calc.desktop, but the entry is gone: the lookup fails and
    // leaves nothing in the buffer.
    fs::remove(applications / "calc.desktop");
    EXPECT_EQ(VunInstGetExcelDir(), -1);
    EXPECT_EQ(VunInstGetCharOfLastReturnString(0), 0);
}

TEST(VunInstall, AnswersTheQuestionsAboutPaths) {
    const test::TempDir folder;
    const fs::path file = test::WriteFile(folder / "a b", "x");
    // The drive question does not need an existing path: "yet/to/come" is still to be created and
    // counts as lying on a fixed drive. A path that begins with two slashes or two backslashes
    // names a network share and gives 0.
    const struct {
        int (*function)(const char*);
        std::string path;
        int expected;
    } cases[] = {
        {VunInstIsFile, file.string(), 1},
        {VunInstIsFile, folder.Path().string(), 0},
        {VunInstIsFile, (folder / "none").string(), 0},
        {VunInstIsDirectory, folder.Path().string(), 1},
        {VunInstIsDirectory, file.string(), 0},
        {VunInstIsDirectory, "", 0},
        {VunInstIsFixedDrive, folder.Path().string(), 1},
        {VunInstIsFixedDrive, (folder / "yet/to/come").string(), 1},
        {VunInstIsFixedDrive, "//server/share/x", 0},
        {VunInstIsFixedDrive, "\\\\server\\share", 0},
    };
    for (const auto& [function, path, expected] : cases) {
        EXPECT_EQ(function(path.c_str()), expected) << path;
    }
}

}  // namespace
