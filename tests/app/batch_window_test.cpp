// A batch run without a log file on a display of its own, answered as a user would answer it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr auto kPatience = 30s;

// A program started in the background, ended by the test when it outlives it.
class Started {
public:
    explicit Started(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    ~Started() {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t Pid() const { return m_pid; }

    // The exit status, or nothing when it is still running after the time given.
    std::optional<int> WaitForEnd(std::chrono::milliseconds patience = kPatience) {
        for (auto end = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = 0;
    bool m_ended = false;
};

class BatchWithADisplay : public testing::Test {
protected:
    void SetUp() override {
        if (test::RunProcess({"sh", "-c", "command -v Xvfb && command -v xdotool"}).status != 0) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        // Xvfb names the display it found free on the descriptor that it is given.
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-nolisten", "tcp",
                                                  "-screen", "0", "1280x900x24"});
        close(ends[1]);
        char number[16]{};
        const ssize_t got = read(ends[0], number, sizeof number - 1);
        close(ends[0]);
        ASSERT_GT(got, 0) << "Xvfb did not start";
        m_display = ":" + std::string(number, std::strcspn(number, "\n"));
    }

    // The program's settings and files lie in the test's home, as in every other test. The session bus, which Qt
    // asks on a display, keeps a buffer to the end, which the leak check is not to take for ours.
    Started StartKavro(const std::vector<std::string>& arguments) const {
        const std::string suppressions = test::WriteFile(m_folder / "leaks.supp", "leak:libdbus-1.so\n");
        const char* const inherited = std::getenv("LSAN_OPTIONS");
        const std::string options =
            (inherited != nullptr ? std::string(inherited) + ":" : "") + "suppressions=" + suppressions;
        std::vector<std::string> command{"env", "DISPLAY=" + m_display, "LSAN_OPTIONS=" + options,
                                         test::BuildPath("bin/VunKavro")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Started(command);
    }

    // The id of the first visible window whose title holds the text; empty when none comes up in time.
    std::string WaitForWindow(const std::string& title) const {
        const test::ProcessResult found = test::RunProcess({"timeout", "30", "env", "DISPLAY=" + m_display, "xdotool",
                                                            "search", "--sync", "--onlyvisible", "--name", title});
        return found.status == 0 ? found.output.substr(0, found.output.find('\n')) : "";
    }

    // Types into the window named, or into the one that has the keyboard. "text:" types what follows it.
    void Type(const std::string& window, const std::vector<std::string>& keys) const {
        const auto xdotool = [this](std::vector<std::string> arguments) {
            const std::string what = arguments.back();
            arguments.insert(arguments.begin(), {"env", "DISPLAY=" + m_display, "xdotool"});
            EXPECT_EQ(test::RunProcess(std::move(arguments)).status, 0) << what;
        };
        if (!window.empty()) {
            xdotool({"windowfocus", "--sync", window});
        }
        for (const std::string& key : keys) {
            std::this_thread::sleep_for(200ms);
            xdotool(key.starts_with("text:") ? std::vector<std::string>{"type", key.substr(5)}
                                             : std::vector<std::string>{"key", key});
        }
    }

    // Answers "Nein" when the program asks to save what the user changed.
    std::optional<int> WaitForEndWithoutSaving(Started& program) const {
        if (std::optional<int> status = program.WaitForEnd(3s)) {
            return status;
        }
        Type("", {"alt+n"});
        return program.WaitForEnd();
    }

    std::optional<Started> m_server;
    std::string m_display;
    const test::TempDir m_folder;
    // The second position repeats the OZ of the first, which GAEB 90 refuses.
    const fs::path m_input =
        test::WriteFile(m_folder / "t.txt",
                        "01             Rohbau\r\n"
                        "01 01 0010     Oberboden abtragen\r\n"
                        "               100,000 m2                                      EP 12,50\r\n"
                        "01 01 0010     Boden laden\r\n"
                        "               50,000 m3                                       EP 8,00\r\n");
    const fs::path m_output = m_folder / "t.d83";
};

TEST_F(BatchWithADisplay, ARefusedOzIsCorrectedByTheUserAndTheRunEndsTheProgram) {
    Started program = StartKavro({"-b", "-i", m_input, "-F", "Kavro DBD-Kalk.ansätze", "-o", m_output, "-O", "GAEB90"});
    const std::string dialog = WaitForWindow("Bitte Ordnungszahl korrigieren");
    ASSERT_FALSE(dialog.empty()) << "no OZ correction";
    EXPECT_FALSE(fs::exists(m_output));

    Type(dialog, {"ctrl+a", "text:01 01 0020", "Return"});
    EXPECT_EQ(WaitForEndWithoutSaving(program), 0);
    const std::string exported = test::ReadFile(m_output);
    EXPECT_THAT(exported, HasSubstr("2101010010 "));
    EXPECT_THAT(exported, HasSubstr("2101010020 "));
}

TEST_F(BatchWithADisplay, ACancelledCorrectionEndsTheProgramWithStatus3) {
    Started program = StartKavro({"-b", "-i", m_input, "-F", "Kavro DBD-Kalk.ansätze", "-o", m_output, "-O", "GAEB90"});
    const std::string dialog = WaitForWindow("Bitte Ordnungszahl korrigieren");
    ASSERT_FALSE(dialog.empty()) << "no OZ correction";
    Type(dialog, {"Escape"});
    EXPECT_EQ(WaitForEndWithoutSaving(program), 3);
    EXPECT_FALSE(fs::exists(m_output));
}

// The caller learns that nothing was exported, also once the user has closed the window.
TEST_F(BatchWithADisplay, AFailedCallIsShownAndEndsWith3WhenTheUserClosesTheWindow) {
    const struct {
        std::vector<std::string> arguments;
        std::string window;  // what comes up after the message
    } calls[] = {
        {{"-b", "-i", m_input, "-o", m_output}, "t.txt"},
        {{"-b", "-i", m_folder / "fehlt.txt", "-o", m_output, "-O", "GAEB90"}, "VUN-Kavro"},
    };
    for (const auto& [arguments, title] : calls) {
        SCOPED_TRACE(arguments[2]);
        Started program = StartKavro(arguments);
        const std::string box = WaitForWindow("VUN-Kavro - Fehler");
        ASSERT_FALSE(box.empty()) << "no message box";
        Type(box, {"Return"});

        // The user goes on with what could be opened, and nothing was exported.
        const std::string window = WaitForWindow(title);
        ASSERT_FALSE(window.empty());
        EXPECT_FALSE(program.WaitForEnd(1s));
        Type(window, {"alt+d", "b"});
        EXPECT_EQ(WaitForEndWithoutSaving(program), 3);
        EXPECT_FALSE(fs::exists(m_output));
    }
}

}  // namespace
