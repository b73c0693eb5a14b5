/*
 * Drives the log through its states: no logger, a file, and memory. The state belongs to the
 * process and not to an object, so the fixture closes the log after each test. The output
 * functions return true when the caller still has to show the message and false once a logger has
 * taken it.
 */
#include "log/log.h"

#include <gtest/gtest.h>

#include "platform/os/code_page.h"
#include "platform/os/temporary.h"
#include "support/files.h"

namespace {

class Log : public testing::Test {
protected:
    // This body runs before m_dir is destroyed, so the log is closed while its directory still
    // exists.
    ~Log() override { VunLogFileClose(); }

    test::TempDir m_dir;
};

TEST_F(Log, WithoutALoggerTheCallerShowsTheMessage) {
    EXPECT_TRUE(VunLogFileMsgOut("a", "b"));
    EXPECT_TRUE(VunLogFileErrOut("a", "b"));
    EXPECT_FALSE(VunLogFileGetError());
}

TEST_F(Log, TheFirstFileIsEmptiedInPlaceAndGetsAnsiLines) {
    const auto path = test::WriteFile(m_dir / "run.log", "old");
    const auto second = test::WriteFile(m_dir / "second.log", "kept");
    std::filesystem::create_hard_link(path, m_dir / "watched.log");
    VunLogFileInit(path, false);
    // With a log already open this call changes nothing: second.log keeps its text, and the error
    // below does not end the process despite the true.
    VunLogFileInit(second, true);

    EXPECT_FALSE(VunLogFileMsgOut("", "Größe"_ansi));
    // A message that has line breaks stays on one line, so that its end is read with its kind letter.
    EXPECT_FALSE(VunLogFileErrOut("Titel", "eins\nzwei\r\ndrei\rvier\n\n"));
    EXPECT_FALSE(VunLogFileMsgOut("T", ""));
    // Read through the hard link, which would still show "old" if the log had been replaced by a
    // new file.
    EXPECT_EQ(test::ReadFile(m_dir / "watched.log"), "W: Größe\r\nE: Titel: eins zwei drei vier\r\nW: T: \r\n"_ansi);
    EXPECT_EQ(test::ReadFile(second), "kept");
}

TEST_F(Log, MemoryGivesTheOldestLineFirst) {
    VunLogFileMemInit();
    VunLogFileErrOut("a", "");
    VunLogFileMsgOut("", "b");
    EXPECT_EQ(VunLogFileGetError(), "E: a: ");
    EXPECT_EQ(VunLogFileGetError(), "W: b");
    EXPECT_FALSE(VunLogFileGetError());
}

TEST_F(Log, ALineThatCannotBeWrittenGoesToStandardError) {
    // The first path cannot be opened; the second opens, but writing to it fails.
    for (const auto& path : {m_dir / "missing/run.log", std::filesystem::path("/dev/full")}) {
        VunLogFileInit(path, true);
        EXPECT_EXIT(VunLogFileErrOut("T", "Größe"_ansi), testing::ExitedWithCode(3), "E: T: Größe\n");
        VunLogFileClose();
    }
}

TEST_F(Log, AnErrorAbortsAfterClearingUp) {
    // This runs in the child process of EXPECT_EXIT; the files it leaves are checked by the
    // parent.
    const auto run = [&] {
        VunLogFileInit(m_dir / "run.log", true);
        const os::UnfinishedFile unfinished(test::WriteFile(m_dir / "half.d83", "00"));
        {
            // Leaving the block withdraws this hook, so its message must not appear in the log.
            const AbortHook ended([] { VunLogFileMsgOut("", "stale hook"); });
        }
        // The hook reports an error while the abort is under way; that is logged once and must not
        // start another abort.
        const AbortHook hook([] { VunLogFileErrOut("", "hook"); });
        VunLogFileMsgOut("", "goes on");
        VunLogFileErrOut("", "ends");
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(3), "");
    EXPECT_EQ(test::ReadFile(m_dir / "run.log"), "W: goes on\r\nE: ends\r\nE: hook\r\n");
    EXPECT_FALSE(exists(m_dir / "half.d83"));
}

}  // namespace
