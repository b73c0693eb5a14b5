/*
 * Runs the file layer against real files in a temporary directory: lines in several character
 * sets, stepping back, mixed reading and writing, replacing, name masks, directory walks, profiles
 * and process starts. Many tests write bytes to one path, open it and compare the lines read or
 * the bytes left on disk. Failures show in the result of a call and in the German messages that
 * the scripted host has gathered. A plain literal stands for UTF-8 here, one marked _ansi for the
 * ANSI code page.
 */
#include "base/files/file.h"

#include <gmock/gmock.h>

#include "base/files/file_find.h"
#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/system/proc.h"
#include "log/log.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/texts.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::StartsWith;
using Lines = std::vector<std::string>;

// Reading ends at the first result that is not a line, so an error and the end of the file look
// the same to the caller. The lines are copied because the next read sets the view anew.
Lines ReadLines(VunFileHandle& file, unsigned flags) {
    Lines lines;
    for (std::string_view line; VunFileStrGet(file, line, flags) == LineResult::Line;) {
        lines.emplace_back(line);
    }
    return lines;
}

// GoogleTest builds a new fixture for each test, so files and host messages do not carry over.
// m_path must stay declared below m_dir, because its initialiser uses the directory.
class File : public testing::Test {
protected:
    VunFilePtr Open(std::string_view bytes) {
        return VunFileOpen(test::WriteFile(m_path, bytes), FileOpen::ReadText | FileOpen::Detect);
    }

    ScriptedHost m_host;
    test::TempDir m_dir;
    std::filesystem::path m_path = m_dir / "Łódź Straße.txt";
};

TEST_F(File, OneTextReadsAlikeInEveryCodePageAndWithEveryLineEnd) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // The word before the tab has eight letters, so the tab fills a whole stop of eight
        // blanks. Counted in UTF-8 bytes it would be nine long and the tab would fill seven.
        const std::string utf8 = "Änderung\tgroß" + end + end + "10 m²";
        for (const std::string& bytes :
             {utf8, std::string(kUtf8Mark) + utf8, Utf8ToAnsi(utf8), AnsiToOem(Utf8ToAnsi(utf8))}) {
            EXPECT_THAT(ReadLines(*Open(bytes), LineFlags::ToAnsi),
                        ElementsAre("Änderung        groß"_ansi, "", "10 m²"_ansi));
        }
    }
}

TEST_F(File, DetectsTheCharacterSet) {
    const std::string oem = AnsiToOem("ä"_ansi);
    // Plain ASCII reads alike in these sets and stays undecided. In the last case the two bytes of
    // the umlaut lie at offsets 65535 and 65536, on either side of a 64 KiB boundary.
    const std::pair<std::string, CharSet> cases[] = {
        {"", CharSet::Undecided},
        {"plain\n", CharSet::Undecided},
        {"10 m²", CharSet::Utf8},
        {"5 €", CharSet::Utf8},
        {std::string("Maß"_ansi), CharSet::Ansi},
        {std::string("Ö² groß"_ansi), CharSet::Ansi},
        {test::Repeated("Aushub   EP ……………   GP ……………\n"_ansi, 21) + test::Repeated("ä"_ansi, 1), CharSet::Ansi},
        {AnsiToOem("5 Sack à 25 kg"_ansi), CharSet::Oem},
        {test::Repeated(oem + "\n", 21) + test::Repeated("ä"_ansi, 100), CharSet::Oem},
        {std::string(65535, 'x') + "Ä", CharSet::Utf8},
    };
    for (const auto& [bytes, set] : cases) {
        EXPECT_EQ(VunFileGetCharSet(*Open(bytes)), set) << bytes.substr(0, 30);
    }
}

TEST_F(File, TreatsControlCharacters) {
    // With flags 0 a tab runs to the next multiple of eight, a NUL becomes a blank and 1A ends the
    // text. Both long cases put the CR at offset 65535 (2 + 65533 in the second), so the byte that
    // decides about it is the first one after 64 KiB.
    const struct {
        std::string bytes;
        unsigned flags;
        Lines lines;
    } cases[] = {
        {"a\r\nb\nc\r\n", 0, {"a", "b\nc"}},
        {"a\r\n\x1A", 0, {"a"}},
        {"a\0b\fc"s, 0, {"a b\fc"}},
        {"a\tb\tc", 0, {"a       b       c"}},
        {"a\tb\x01", LineFlags::KeepTabs | LineFlags::BlankControls, {"a\tb "}},
        // Controls first, behind a whole word of letters, and last.
        {"\x02"
         "abcdefghij"
         "\x1F"
         "k"
         "\x03",
         LineFlags::BlankControls,
         {" abcdefghij k "}},
        {"abcdefghij"
         "\x04",
         LineFlags::BlankControls,
         {"abcdefghij "}},
        {"\n\n", 0, {"", ""}},
        {"", 0, {}},
        // A CR that ends no line is left out, in a text of CR LF and of LF lines alike.
        {"a\rb\r\nc\r\n", 0, {"ab", "c"}},
        {"a\nb\rc\n", 0, {"a", "bc"}},
        {"a\rb\nc\r", 0, {"a", "b\nc"}},
        // A line end that the end of a window of bytes read ahead cuts, and a last line without one.
        {std::string(65535, 'x') + "\r\nb\r\n", 0, {std::string(65535, 'x'), "b"}},
        {"a\n" + std::string(65533, 'x') + "\rb\n", 0, {"a", std::string(65533, 'x') + "b"}},
        {"a\r\nb", 0, {"a", "b"}},
    };
    for (const auto& [bytes, flags, lines] : cases) {
        EXPECT_EQ(ReadLines(*Open(bytes), flags), lines) << bytes;
    }
}

// A reader searches a line for control characters only where the line may hold one; a line that holds one must
// never pass for one that holds none, whatever the conversion made of its bytes.
TEST_F(File, TellsWhichLinesMayHoldAControlCharacter) {
    // An OEM umlaut, a control, an OEM bullet (07), a tab and an ANSI bullet, which is 07 again in OEM.
    const std::string bytes =
        "plain \x84\r\na\x01"
        "b\r\n\a\r\nc\td\r\n\x95\r\n";
    // The conversion to OEM makes a control of a letter, so none of its lines is known to hold none.
    const struct {
        unsigned flags;
        bool plainIsKnown;
    } cases[] = {
        {LineFlags::Raw, true},
        {LineFlags::OemToAnsi | LineFlags::KeepControls, true},
        {LineFlags::OemToAnsi | LineFlags::BlankControls, true},
        {LineFlags::ToAnsi | LineFlags::KeepTabs, true},
        {LineFlags::AnsiToOem, false},
    };
    for (const auto& [flags, plainIsKnown] : cases) {
        const VunFilePtr file = Open(bytes);
        std::vector<bool> mayHold;
        for (std::string_view line; VunFileStrGet(*file, line, flags) == LineResult::Line;) {
            // The answer concerns the line read last, so it has to be asked for before the next
            // read.
            mayHold.push_back(VunFileLineMayHoldControl(*file));
            // Only the answer "holds none" is a promise that can be checked: FindControl then has
            // to run to the end of the line. The opposite answer may be mere caution.
            if (!mayHold.back()) {
                EXPECT_EQ(FindControl(line), line.size()) << flags << ": " << line;
            }
        }
        ASSERT_EQ(mayHold.size(), 5U) << flags;
        EXPECT_EQ(mayHold[0], !plainIsKnown) << flags;
        EXPECT_TRUE(mayHold[1]) << flags;
    }
}

TEST_F(File, StepsBackOverEveryLineOfALargeFile) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        for (int number = 0; number < 3000; ++number) {
            // 60 of the 3000 numbers leave the remainder 3, and their form feed splits the line in
            // two. With "last" that makes 3000 + 60 + 1 = 3061 lines.
            bytes += std::string(number % 97, 'x') + (number % 50 == 3 ? "\fpage" : "") + end;
        }
        const VunFilePtr file = Open(bytes + "last");
        VunFileSetOption(*file, FileOption::FormFeedEndsLine);
        Lines lines = ReadLines(*file, 0);
        ASSERT_EQ(lines.size(), 3061U);
        for (std::string_view line; !lines.empty(); lines.pop_back()) {
            // Reading the line again to compare it moves forward over it, so a second step back is
            // needed before the next round can reach the line in front.
            ASSERT_EQ(VunFileStrUnget(*file), LineResult::Line);
            VunFileStrGet(*file, line);
            ASSERT_EQ(line, lines.back());
            VunFileStrUnget(*file);
        }
        EXPECT_EQ(VunFileStrUnget(*file), LineResult::EndOfFile);
    }
}

TEST_F(File, ReadsAndWritesAtOnePosition) {
    VunFilePtr file = VunFileOpen(test::WriteFile(m_path, "0123456789"), FileOpen::ReadWrite | FileOpen::Silent);
    char bytes[2];
    // The operands run from left to right on one shared position: "01" is read, "ab" overwrites
    // "23", and the next read delivers "45".
    EXPECT_TRUE(VunFileReadStrict(*file, bytes, 2) && VunFileWrite(*file, "ab") && VunFileReadStrict(*file, bytes, 2));
    EXPECT_EQ(std::string_view(bytes, 2), "45");
    // A size of -1 cuts the file at the current position, here 6, which leaves "01ab45". From one
    // byte before that end a strict read of two bytes fails, yet the write below lands behind the
    // "5".
    EXPECT_TRUE(VunFileChangeSize(*file, -1) && VunFilePosSet(*file, -1, FileOrigin::End));
    EXPECT_FALSE(VunFileReadStrict(*file, bytes, 2));
    EXPECT_EQ(VunFileGetErrorNr(*file), 9017);
    // The lone LF and the CR LF inside the text both come out as CR LF, and one more is added at
    // the end.
    EXPECT_TRUE(VunFileStrPut(*file, "ä\nb\r\nc"_ansi, LineFlags::AnsiToOem) && VunFileClose(file));
    EXPECT_EQ(test::ReadFile(m_path), "01ab45" + AnsiToOem("ä\r\nb\r\nc\r\n"_ansi));
    EXPECT_EQ(m_host.Transcript(), "");
}

TEST_F(File, AFileInUseIsNotEmptied) {
    // This handle has to stay open to the end of the test, because it is what makes the file count
    // as in use.
    const VunFilePtr reader = Open("source");
    EXPECT_TRUE(VunFileOpen(m_path, FileOpen::ReadText));
    EXPECT_FALSE(VunFileOpen(m_path, FileOpen::CreateExclusive));
    EXPECT_FALSE(VunFileCreate(m_path, FileOpen::Write, false));
    EXPECT_EQ(test::ReadFile(m_path), "source");
}

TEST_F(File, AReplacementCountsOnlyOnceClosed) {
    // The temporary handle dies at the end of the statement without VunFileClose, so its bytes
    // must not reach the file.
    VunFileWrite(*VunFileOpen(test::WriteFile(m_path, "old"), FileOpen::Replace), "dropped");
    EXPECT_EQ(test::ReadFile(m_path), "old");
    VunFilePtr file = VunFileOpen(m_path, FileOpen::Replace);
    EXPECT_TRUE(VunFileWrite(*file, "new") && VunFileClose(file));
    EXPECT_EQ(test::ReadFile(m_path), "new");
}

TEST_F(File, AnAbortedRunLeavesNoHalfWrittenFile) {
    const auto run = [&] {
        const VunFilePtr file = VunFileOpen(m_path, FileOpen::CreateExclusive);
        VunFileWrite(*file, std::string(100'000, 'x'));
        VunAbortProcess();
    };
    // The death test runs the lambda in a child process, which ends with the handle still open.
    // The parent then looks at the same directory on disk.
    EXPECT_EXIT(run(), testing::ExitedWithCode(kExitFailure), "");
    EXPECT_TRUE(is_empty(m_dir.Path()));
}

TEST_F(File, AFullDiskShowsAtTheLatestWhenClosing) {
    VunFilePtr file = VunFileOpen("/dev/full", FileOpen::CreateExclusive);
    // On Linux, writes to /dev/full fail for lack of space. The result is not checked here,
    // because a buffered line may meet the failure only on closing.
    VunFileStrPut(*file, "line");
    EXPECT_FALSE(VunFileClose(file));
    EXPECT_EQ(m_host.Transcript(),
              "Fehler beim Schreiben in Datei \"/dev/full\"!\nAuf dem Datenträger ist nicht genug Speicherplatz.");
}

TEST_F(File, AMissingFileIsNamedWithItsUmlauts) {
    // A directory cannot be opened as a text. With Silent this leaves no message, so the
    // transcript below holds just the one for the second file.
    EXPECT_FALSE(VunFileOpen(m_dir.Path(), FileOpen::ReadText | FileOpen::Silent));
    EXPECT_FALSE(VunFileOpen("Größe.txt", FileOpen::ReadText));
    EXPECT_EQ(m_host.Transcript(),
              "Datei \"Größe.txt\" kann nicht eröffnet werden!\nDas System kann die angegebene Datei nicht finden.");
}

TEST_F(File, TheClipboardReadsLikeAnAnsiFile) {
    EXPECT_FALSE(VunFileOpenClipboard(0));
    EXPECT_EQ(m_host.Transcript(), "Die Zwischenablage ist leer!");
    // The NUL ends the clipboard text, so "c" is not read.
    m_host.clipboard[ClipboardFormat::Text] = "„a“\r\nb\0c"_ansi;
    EXPECT_THAT(ReadLines(*VunFileOpenClipboard(0), LineFlags::ToAnsi), ElementsAre("„a“"_ansi, "b"));
}

TEST(FileMask, Matches) {
    // The mask "*." fits names without a dot, ".*" at the end also fits a name that has none, "#"
    // is an ordinary character, and case is ignored for umlauts too.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"*.txt", "A.TXT", true}, {"*.txt", "a.txt.bak", false}, {"abc.*", "abc", true}, {"abc.*", "abc.def", true},
        {"abc.*", "abcd", false}, {"*.", "name", true},          {"*.", "a.b", false},   {"a#b", "a1b", false},
        {"*.*", "name", true},    {"?bel", "Übel", true},        {"ü*", "Übel", true},   {"a*b*c", "abbxbc", true},
    };
    for (const auto& [mask, name, matches] : cases) {
        EXPECT_EQ(VunFileMaskMatches(mask, name), matches) << mask << ' ' << name;
    }
}

TEST_F(File, ATreeIsWalkedBeforeOrAfterItsContents) {
    test::WriteFile(m_dir / "a/b/file", "");
    // The link leads back to the root of the walk. Followed, it would make the walk endless; it is
    // not reported as a directory either.
    create_directory_symlink(m_dir.Path(), m_dir / "a/loop");
    const auto walk = [&](unsigned order) {
        VunFileFindInfo info;
        const auto search =
            VunFileFindFirst(m_dir.Path(), "", FileFind::Directories | FileFind::Recursive | order, info);
        // VunFileFindFirst already fills info with the first hit, so the list starts with it
        // before the loop asks for more.
        Lines names{info.path.filename()};
        while (VunFileFindNext(*search, info)) {
            names.push_back(info.path.filename());
        }
        return names;
    };
    EXPECT_THAT(walk(0), ElementsAre("a", "b"));
    EXPECT_THAT(walk(FileFind::ContentsFirst), ElementsAre("b", "a"));
}

TEST_F(File, APathInAProfileKeepsEveryLetter) {
    const std::filesystem::path profile = m_dir / "a.ini";
    VunProfilePutPath("S", "Ours", m_path, profile);
    // This value is stored as ANSI text, unlike the one from VunProfilePutPath, and
    // VunProfileGetPath has to return a UTF-8 path for both.
    VunProfilePutString("S", "ByHand", "/Größe"_ansi, profile);
    EXPECT_EQ(VunProfileGetPath("S", "Ours", {}, profile), m_path);
    EXPECT_EQ(VunProfileGetPath("S", "ByHand", {}, profile), "/Größe");
}

TEST_F(File, FailedStartsAndLoadsAreExplained) {
    EXPECT_FALSE(VunProcExec("/no/viewer"));
    EXPECT_FALSE(VunProcLibLoad("Missing.dll"));
    EXPECT_FALSE(VunProcAdressGet(VunProcLibLoad("libm.so.6"), "Missing"));
    EXPECT_THAT(m_host.Transcript(),
                StartsWith("Fehler beim Start der Anwendung \"/no/viewer\".\n"
                           "Der Dateiname kann nicht gefunden werden oder die Pfadangabe ist ungültig.\n"
                           "Fehler beim Laden der Bibliotheksdatei \"Missing.dll\".\n"
                           "Das System kann die angegebene Datei nicht finden.\nDie Funktion \"Missing\" ist nicht"));
}

// The desktop's opener stands in for the desktop: it ends at once, with a failure when it finds no program.
TEST_F(File, AFileThatTheDesktopCannotOpenIsAFailedStart) {
    const char* const path = std::getenv("PATH");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string searched = path ? path : "";
    // The sleeping script is still running when the call has to answer, and that counts as
    // started.
    const std::pair<std::string, bool> cases[] = {{"exit 4", false}, {"exit 0", true}, {"exec sleep 5", true}};
    for (const auto& [script, starts] : cases) {
        SCOPED_TRACE(script);
        test::WriteFile(m_dir / "bin/xdg-open", "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(m_dir / "bin/xdg-open", std::filesystem::perms::owner_all);
        // The script's directory goes in front so that it is found before an installed opener. The
        // old path stays behind it, since the script itself needs sleep.
        setenv("PATH", ((m_dir / "bin").native() + ":" + searched).c_str(), 1);
        EXPECT_EQ(VunProcExec("notepad.exe", {m_path}), starts);
        setenv("PATH", searched.c_str(), 1);
    }
    EXPECT_EQ(m_host.Transcript(),
              "Fehler beim Start der Anwendung \"xdg-open\".\n"
              "Auf diesem System ist kein Programm zum Öffnen dieser Datei eingerichtet.");
}

}  // namespace
