#include "log/log.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/host/console_host.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

namespace {

enum class LogTarget { File, Memory, Console };

struct Logger {
    LogTarget target;
    bool abortOnError = false;
    std::filesystem::path path;
    std::deque<std::string> pending;
};

std::optional<Logger> logger;
std::vector<const std::function<void()>*> abortActions;

// A message stays on its one line, so that whoever reads the log by its lines finds the whole message after its kind
// letter: each line break within it becomes a blank, and those that end it are left out.
std::string OneLine(std::string_view text) {
    text = text.substr(0, text.find_last_not_of("\r\n") + 1);
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
        } else if (text[i] == '\n' || text[i + 1] != '\n') {
            line += ' ';
        }
    }
    return line;
}

// Opens and closes the file for each line, so that others may read a complete log while the run goes on. The log is
// for people: in UTF-8 where their locale reads it so.
bool AppendLine(const std::filesystem::path& path, std::string_view ansi) {
    auto file = os::Descriptor::OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_APPEND);
    return file.Write(AnsiForPeople(ansi) + "\r\n") && file.Close();
}

void Write(std::string line, std::string_view title, std::string_view text) {
    if (!title.empty()) {
        line.append(title).append(": ");
    }
    line += text;

    if (logger->target == LogTarget::Memory) {
        logger->pending.push_back(std::move(line));
        return;
    }
    line = OneLine(line);
    if (logger->target == LogTarget::Console || !AppendLine(logger->path, line)) {
        WriteErrorLine(line);
    }
}

}  // namespace

void VunLogFileInit(const std::filesystem::path& path, bool abortOnError) {
    if (logger) {
        return;
    }
    // The working directory may change during the run. A log that cannot be emptied shows at its first line.
    std::error_code ignored;
    logger = Logger{path.empty() ? LogTarget::Memory : LogTarget::File, abortOnError,
                    std::filesystem::absolute(path, ignored)};
    std::filesystem::resize_file(logger->path, 0, ignored);
}

void VunLogFileMemInit() {
    VunLogFileInit({}, false);
}

void VunLogConsoleInit(bool abortOnError) {
    if (!logger) {
        logger = Logger{LogTarget::Console, abortOnError};
    }
}

bool VunLogIsActive() {
    return logger.has_value();
}

std::filesystem::path VunLogFilePath() {
    return logger && logger->target == LogTarget::File ? logger->path : std::filesystem::path();
}

void VunLogFileClose() {
    logger.reset();
}

bool VunLogFileMsgOut(std::string_view title, std::string_view text) {
    if (logger) {
        Write("W: ", title, text);
    }
    return !logger;
}

bool VunLogFileErrOut(std::string_view title, std::string_view text) {
    if (logger) {
        Write("E: ", title, text);
        if (logger->abortOnError) {
            VunAbortProcess();
        }
    }
    return !logger;
}

std::optional<std::string> VunLogFileGetError() {
    if (!logger || logger->pending.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(logger->pending.front());
    logger->pending.pop_front();
    return line;
}

void VunAbortProcess() {
    // An action leaves the list before it runs, since it may report an error and so come here again.
    while (!abortActions.empty()) {
        const auto* action = abortActions.back();
        abortActions.pop_back();
        (*action)();
    }
    std::fflush(nullptr);
    std::quick_exit(kExitFailure);
}

AbortHook::AbortHook(std::function<void()> action) : m_action(std::move(action)) {
    abortActions.push_back(&m_action);
}

AbortHook::~AbortHook() {
    std::erase(abortActions, &m_action);
}
