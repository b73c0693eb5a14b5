// The one logger of a process. Once there is one, messages become log lines instead of boxes. Texts are ANSI.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The exit status of every failed run.
inline constexpr int kExitFailure = 3;

// The first of these calls wins. With `abortOnError`, the first error line ends the process.
void VunLogFileInit(const std::filesystem::path& path, bool abortOnError);  // empties the file; no path: in memory
void VunLogFileMemInit();
void VunLogConsoleInit(bool abortOnError);  // lines go to standard error in UTF-8

bool VunLogIsActive();
std::filesystem::path VunLogFilePath();  // empty unless the lines go to a file
void VunLogFileClose();

// Both return true when there is NO logger, and the caller must show the message itself.
bool VunLogFileMsgOut(std::string_view title, std::string_view text);
bool VunLogFileErrOut(std::string_view title, std::string_view text);

// Takes the oldest line from a logger in memory.
std::optional<std::string> VunLogFileGetError();

// Ends the process with kExitFailure. No destructor runs: only the abort hooks, newest first, and the removal of
// unfinished files (os::UnfinishedFile, os::SafeFile).
[[noreturn]] void VunAbortProcess();

// Something to be cleared up if the process is aborted while the hook lives.
class AbortHook {
public:
    explicit AbortHook(std::function<void()> action);
    ~AbortHook();
    AbortHook(const AbortHook&) = delete;
    AbortHook& operator=(const AbortHook&) = delete;

private:
    std::function<void()> m_action;
};
