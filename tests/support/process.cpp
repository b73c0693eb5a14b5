/*
 * Starts programs, waits for their end and returns the status with all that they wrote. RunProcess
 * does the work; RunKavro and RunLvCheck only put their program in front of the arguments, and
 * LvCheckFaults reduces a result to its complaints. LvCheckRuns lets a test go on without the
 * checker while still being marked as skipped.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "support/files.h"
#include "support/folders.h"

namespace test {

// GoogleTest finds this by its name and the argument's type. A code of -11 prints as "-11 (ended
// by signal 11)".
void PrintTo(const ExitStatus& status, std::ostream* out) {
    *out << status.m_code;
    if (status.m_code < 0) {
        *out << " (ended by signal " << -status.m_code << ")";
    }
    *out << (status.m_output.empty() ? ", and the program wrote nothing" : ", and the program wrote:\n")
         << status.m_output;
}

// Takes the arguments by value because argv needs writable characters; the pointers hold as long
// as the vector is left unchanged. Throws when the program cannot be started or waited for.
ProcessResult RunProcess(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const TempDir folder;
    const auto output = folder / "output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A file, unlike a pipe, cannot fill up and block the child while this process only waits.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, 0600);
    // Must follow the opening of standard output, whose file and offset it shares, so both streams
    // stay in the order written.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child) {
        throw std::runtime_error("cannot run " + arguments[0]);
    }
    // An exit with 3 gives 3, an end by signal 11 gives -11.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), ReadFile(output)};
}

// env stands behind the launcher, so the launcher itself still sees the display variables:
// {"nice"} gives nice env -u DISPLAY and so on.
ProcessResult RunKavro(const std::vector<std::string>& arguments, std::vector<std::string> launcher) {
    launcher.insert(launcher.end(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BuildPath("bin/VunKavro")});
    launcher.insert(launcher.end(), arguments.begin(), arguments.end());
    return RunProcess(std::move(launcher));
}

ProcessResult RunLvCheck(std::vector<std::string> arguments) {
    if (!std::filesystem::exists(LvCheckProgram())) {
        ADD_FAILURE()
            << "lvcheck lies in the reference data, which is absent: begin the test with SKIP_WITHOUT_LVCHECK()";
        return {127, {}};
    }
    arguments.insert(arguments.begin(), LvCheckProgram());
    return RunProcess(std::move(arguments));
}

std::string LvCheckFaults(std::vector<std::string> arguments) {
    const ProcessResult result = RunLvCheck(std::move(arguments));
    return result.status == 0 ? "" : result.output;
}

namespace {

// GTEST_SKIP returns from the function it stands in, which must be void, so LvCheckRuns cannot
// hold it itself.
void SkipForWantOfLvCheck() {
    GTEST_SKIP() << KAVRO_REFERENCE_DATA_ABSENT "../shared/tools/lvcheck";
}

}  // namespace

bool LvCheckRuns() {
    if (HasReferenceData()) {
        return true;
    }
    // Once a test: each skip's words count as one test that the reference data would have run.
    static const testing::TestInfo* skipped = nullptr;
    // A second call in the same test finds the same pointer and returns false without another
    // skip.
    if (const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info(); running != skipped) {
        skipped = running;
        SkipForWantOfLvCheck();
    }
    return false;
}

}  // namespace test
