/*
 * Exercises file replacement, locks, name lookup, desktop folders and program start against the
 * real file system. Most tests work in a TempDir of their own; the folder test uses the test home
 * and changes the environment as it goes, so its steps depend on their order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "platform/os/file_lock.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/safe_file.h"
#include "support/files.h"
#include "support/folders.h"

namespace {

namespace fs = std::filesystem;

// Counts direct entries only, links and leftover temporary files included.
long CountEntries(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), {});
}

TEST(SafeFile, KeepsTheOldFileUnlessCommitted) {
    const test::TempDir dir;
    const fs::path target = test::WriteFile(dir / "lv.txt", "old");
    // SIGKILL lets no destructor run, so nothing can tidy up. The signal is raised only if opening
    // and writing worked; otherwise the child process ends differently and EXPECT_EXIT fails.
    const auto writeAndDie = [&] {
        os::SafeFile file;
        if (file.Open(target) && file.Write("new")) {
            std::raise(SIGKILL);
        }
    };
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(os::ReadFile(target), "old");
}

TEST(SafeFile, FollowsALinkAndKeepsThePermissions) {
    const test::TempDir dir;
    const fs::path target = test::WriteFile(dir / "lv.txt", "old");
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink("lv.txt", dir / "link");

    EXPECT_TRUE(os::WriteFileSafely(dir / "link", "new", os::Durability::PowerCut));
    EXPECT_EQ(os::ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    // The file and the link: a temporary file left behind would make three.
    EXPECT_EQ(CountEntries(dir.Path()), 2);
}

TEST(SafeFile, TellsWhyItFailed) {
    const test::TempDir dir;
    const std::pair<fs::path, int> cases[] = {{"/dev/full", ENOSPC}, {dir.Path(), EISDIR}, {dir / "no/file", ENOENT}};
    for (const auto& [target, error] : cases) {
        EXPECT_FALSE(os::WriteFileSafely(target, "x"));
        // errno is read after the call has returned, so cleaning up inside it must not overwrite
        // the cause.
        EXPECT_EQ(errno, error) << target;
    }
}

TEST(SafeFile, CopiesOnlyWhatIsMissing) {
    const test::TempDir dir;
    test::WriteFile(dir / "from/a", "stock");
    test::WriteFile(dir / "from/sub/b", "stock");
    test::WriteFile(dir / "to/a", "mine");
    EXPECT_TRUE(os::CopyMissingFiles(dir / "from", dir / "to"));
    EXPECT_EQ(os::ReadFile(dir / "to/a"), "mine");
    EXPECT_EQ(os::ReadFile(dir / "to/sub/b"), "stock");
    // The subfolder did not exist before, so it holds the copy and nothing else.
    EXPECT_EQ(CountEntries(dir / "to/sub"), 1);
}

TEST(FileLock, ExcludesASecondHolderUntilReleased) {
    const test::TempDir dir;
    constexpr std::chrono::milliseconds kNoPatience(0);
    {
        const os::FileLock first(dir / "store");
        EXPECT_TRUE(first);
        // Holders within one process must exclude each other too, which POSIX record locks, being
        // owned by the process, would not do.
        EXPECT_FALSE(os::FileLock(dir / "store", kNoPatience));
        EXPECT_TRUE(os::FileLock(dir / "other", kNoPatience));
    }
    EXPECT_TRUE(os::FileLock(dir / "store", kNoPatience));
}

TEST(Names, SettingsFindOurFilesInAnyCase) {
    const fs::path library = os::LibraryFolder() / "libplatform_os.so";
    for (const char* name :
         {"LIBPLATFORM_OS.DLL", R"(C:\Programme\VUN\libPlatform_os.dll)", "/gone/libplatform_os.dll"}) {
        // The folder is dropped, case is ignored and .dll becomes .so, even where the named path
        // does not exist.
        EXPECT_EQ(os::LibraryFile(name), library);
    }
    EXPECT_EQ(os::ProgramFile("NOTEPAD.EXE"), "xdg-open");
    EXPECT_EQ(os::ProgramFile("gedit"), "gedit");

    const test::TempDir dir;
    test::WriteFile(dir / "Übersicht.TXT", "");
    // Ü and ü differ in their UTF-8 bytes, so folding ASCII letters alone would not find the file.
    EXPECT_EQ(os::FindIgnoringCase(dir / "übersicht.txt"), dir / "Übersicht.TXT");
}

TEST(Folders, FollowTheDesktop) {
    EXPECT_EQ(os::DocumentsFolder(), test::HomePath());
    fs::create_directory(test::HomePath() / "Dokumente");
    test::WriteFile(os::ConfigHome() / "user-dirs.dirs", "# x\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(os::DocumentsFolder(), test::HomePath() / "Dokumente");
    setenv("XDG_DATA_HOME", "relative", 1);
    // The XDG rules have relative paths ignored, hence the default below the home folder.
    EXPECT_EQ(os::DataHome(), test::HomePath() / ".local/share");
}

TEST(Process, ArgumentsArriveUntouched) {
    const test::TempDir dir;
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string argument = "a b; $(c) \"d\"";
    // The shell gets the pipe as $0 and the argument as $1. Its redirection blocks until the pipe
    // is opened for reading below, so StartProgram must return without waiting for the program to
    // end.
    ASSERT_TRUE(os::StartProgram("sh", {"-c", R"(printf %s "$1" > "$0")", pipe, argument}));
    EXPECT_EQ(os::ReadFile(pipe), argument);
}

}  // namespace
