#include "platform/os/process.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace os {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";

// The desktop's opener hands the file on and ends at once; when it finds no program for it, it ends with a failure
// within this time.
constexpr timespec kOpenerPatience{.tv_sec = 0, .tv_nsec = 700'000'000};
constexpr timespec kWatchInterval{.tv_sec = 0, .tv_nsec = 20'000'000};

// Runs in the child of a process with threads, and so makes nothing but system calls.
// The second fork hands the program over to init. With a patience the program is watched that long, and a failed end
// in that time is reported as ENOPKG.
[[noreturn]] void Detach(char* const* arguments, const char* folder, int report, bool watch) {
    const pid_t program = fork();
    if (program == 0) {
        setsid();
        std::signal(SIGPIPE, SIG_DFL);
        dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
        if (*folder == '\0' || chdir(folder) == 0) {
            execvp(arguments[0], arguments);
        }
    }
    int error = program < 0 || program == 0 ? errno : 0;
    for (long waited = 0; watch && program > 0 && waited < kOpenerPatience.tv_nsec; waited += kWatchInterval.tv_nsec) {
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program) {
            error = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ENOPKG;
            break;
        }
        nanosleep(&kWatchInterval, nullptr);
    }
    if (error != 0) {
        std::ignore = write(report, &error, sizeof error);
    }
    _exit(0);
}

}  // namespace

fs::path ProgramFile(const fs::path& name) {
    std::error_code error;
    if (!EndsWithNoCase(name.native(), ".exe") || fs::exists(name, error)) {
        return name;
    }
    const fs::path stem = SettingFileName(name).stem();
    if (EqualsNoCase(stem.native(), "notepad")) {
        return kDesktopOpener;
    }
    const fs::path ours = FindIgnoringCase(InstalledProgramsFolder() / stem);
    return fs::exists(ours, error) ? ours : name;
}

bool StartProgram(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<char*> vector{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        vector.push_back(const_cast<char*>(argument.c_str()));
    }
    vector.push_back(nullptr);

    // A successful start closes the pipe; a failed one sends its errno.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    const Descriptor reader(ends[0]);
    Descriptor writer(ends[1]);
    const pid_t child = fork();
    if (child == 0) {
        Detach(vector.data(), folder.c_str(), writer.Number(), program == kDesktopOpener);
    }
    if (child < 0) {
        return false;
    }
    writer.Close();
    int error = 0;
    reader.Read(&error, sizeof error);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    errno = error;
    return error == 0;
}

std::optional<std::string> ProgramOutput(const fs::path& program, const std::vector<std::string>& arguments,
                                         std::size_t limit) {
    std::vector<char*> vector{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        vector.push_back(const_cast<char*>(argument.c_str()));
    }
    vector.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const Descriptor reader(ends[0]);
    Descriptor writer(ends[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writer.Number(), STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, vector[0], &actions, nullptr, vector.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    writer.Close();
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    // Read to the end even past the limit, so that the program is not stopped by a full pipe.
    std::string output;
    char buffer[4096];
    for (std::int64_t got; (got = reader.Read(buffer, sizeof buffer)) > 0;) {
        output.append(buffer, std::min<std::size_t>(got, limit - std::min(limit, output.size())));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

bool OpenWithDesktop(std::string_view target) {
    if (target.empty() || target.starts_with('-')) {
        errno = EINVAL;
        return false;
    }
    return StartProgram(kDesktopOpener, {std::string(target)});
}

namespace {

bool NamesADisplay() {
    const auto isSet = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// Qt's platforms that draw into memory only: a window there is never seen, and a question never answered.
bool IsScreenlessPlatform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view name = platform ? platform : "";
    return name.starts_with("offscreen") || name.starts_with("minimal");
}

}  // namespace

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return NamesADisplay() || (platform && std::string_view(platform).starts_with("offscreen"));
}

bool HasScreen() {
    return NamesADisplay() && !IsScreenlessPlatform();
}

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1]{};
    gethostname(name, sizeof name - 1);
    return name;
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "";
}

}  // namespace os
