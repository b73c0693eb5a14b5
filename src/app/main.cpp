// The main program. A logged batch run, a batch run without a display and the first start open no window.
#include <exception>
#include <filesystem>
#include <new>

#include "app/batch_heap.h"
#include "app/window_library.h"
#include "app/wiring.h"
#include "base/messages.h"
#include "base/system/proc.h"
#include "log/log.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace {

int Run(const CommandLine& commandLine) {
    const CScanCommandLine parsed = CScanCommandLine::Parse(commandLine);
    // Without a log file a batch run hands its faults to the user where there is one to ask: on a screen, not on a
    // platform that only draws into memory, as a service runs it.
    const bool unattended = parsed.batch ? !parsed.logFile.empty() || !os::HasScreen() : parsed.IsFirstStart();
    if (unattended) {
        std::error_code error;
        const std::uintmax_t inputBytes = std::filesystem::file_size(parsed.inputFile, error);
        PrepareHeapForBatchRun(error ? 0 : inputBytes);
        return CScanApp(MakeAppParts()).RunUnattended(commandLine);
    }
    auto* runWithWindow =
        VunProcLoadFunction<decltype(KavroRunWithWindow)>(os::LibraryFolder() / "KavroWindow.so", "KavroRunWithWindow");
    return runWithWindow ? runWithWindow(commandLine, MakeAppParts()) : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(CommandLine(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        VunMsgMemError();
    } catch (const std::exception& error) {
        VunMsgError(Msg::Verbatim, error.what());
    }
    return kExitFailure;
}
