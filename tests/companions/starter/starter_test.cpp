/*
 * Runs copies of the starter under different names and checks which program each one starts and
 * with which arguments. StarterFolder puts the copy beside a shell script VunX, Run starts the
 * copy, and Log waits for what the script has written. Run must come before Log, which otherwise
 * waits in vain. When the start fails, the exit status and the printed message are checked
 * instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// A folder with the starter under a name of our choice, beside a program VunX that logs its arguments.
struct StarterFolder {
    // The folder must be declared before starter: members are initialised in this order, and the
    // starter's path is built from the folder.
    test::TempDir folder;
    fs::path starter;

    explicit StarterFolder(const std::string& name) : starter(folder / name) {
        fs::copy_file(test::BuildPath("bin/VunAppInitialisierung"), starter);
        // The script writes to a temporary name and renames the file when it is complete, so Log
        // cannot find one that is half written.
        const fs::path program = test::WriteFile(
            folder / "VunX",
            "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.log\"\n");
        fs::permissions(program, fs::perms::owner_all);
    }

    test::ProcessResult Run(std::vector<std::string> arguments) const {
        // The copy finds the suite's libraries no longer beside it.
        const std::string libraries = "LD_LIBRARY_PATH=" + test::BuildPath("lib/vun-kavro").string();
        // Without the two display variables the starter has no screen for a message window, and
        // its message can be read from the output.
        arguments.insert(arguments.begin(),
                         {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", libraries, starter.string()});
        return test::RunProcess(std::move(arguments));
    }

    // The starter does not wait for the program, so neither can the test.
    std::string Log() const {
        const fs::path log = folder / "VunX.log";
        // Waits at most 500 times 10 ms, which is 5 seconds. A program that never ran gives a text
        // that shows up plainly in the failed comparison.
        for (int i = 0; i < 500 && !fs::exists(log); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fs::exists(log) ? test::ReadFile(log) : "(not started)";
    }
};

TEST(Starter, StartsTheProgramOfItsNameWithItsArgumentsOrTheFirstStartSwitch) {
    // The switch is added only when no arguments are given. The brackets show that "a b" stays one
    // argument and that the quotes round c arrive unchanged.
    const struct {
        std::vector<std::string> arguments;
        std::string log;
    } cases[] = {
        {{}, "[-VunInitialisierung]"},
        {{"-b", "x"}, "[-b][x]"},
        {{"a b", "\"c\""}, "[a b][\"c\"]"},
    };
    for (const auto& [arguments, log] : cases) {
        // Each case needs a new folder, since the log of the case before would satisfy Log at
        // once.
        const StarterFolder folder("VunXInitialisierung");
        EXPECT_EQ(folder.Run(arguments).status, 0);
        EXPECT_EQ(folder.Log(), log);
    }
}

TEST(Starter, IgnoresTheCaseOfItsEndingAndAWindowsEnding) {
    // Both names must lead to VunX: .EXE is dropped, and then the ending is cut off whatever its
    // case.
    for (const std::string name : {"VunXINITIALISIERUNG", "VunXinitialisierung.EXE"}) {
        const StarterFolder folder(name);
        EXPECT_EQ(folder.Run({}).status, 0) << name;
        EXPECT_EQ(folder.Log(), "[-VunInitialisierung]") << name;
    }
}

TEST(Starter, FailsWithAMessageWhenItsNameOrItsProgramIsWrong) {
    // "Start" lacks the ending, so no program can be derived from it.
    const StarterFolder wrongName("Start");
    const test::ProcessResult start = wrongName.Run({});
    EXPECT_EQ(start.status, 3);
    EXPECT_NE(start.output.find("Die Initialisierung der VUN-Anwendung konnte nicht durchgeführt werden."),
              std::string::npos)
        << start.output;

    // The name is well formed here, but the folder holds only VunX. The 2 in the message is
    // ENOENT, the system's number for a missing file.
    const StarterFolder noProgram("VunYInitialisierung");
    const test::ProcessResult missing = noProgram.Run({});
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.output.find("VunY\nkonnte nicht aufgerufen werden."), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("Fehler 2"), std::string::npos) << missing.output;
}

}  // namespace
