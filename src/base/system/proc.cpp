/*
 * Wraps loading libraries, looking up functions and starting programs so that a failure shows a
 * message and also reaches the caller as a result. VunProcExec saves errno, has StartFailureText
 * choose the reason and hands both to ShowFailure. The functions for names and waiting stand alone
 * and show no message.
 */
#include "base/system/proc.h"

#include <cerrno>
#include <thread>

#include "base/messages.h"
#include "base/system/proc_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/process.h"

namespace {

// Errors with the same meaning for the user share a text. Of these texts only ExecutionError shows
// the number: an error of 5 has no case and gives "Ausführungsfehler: 5."
TextId StartFailureText(int error) {
    switch (error) {
        case ENOEXEC: return ProcMsg::InvalidProgram;
        case ENOENT:
        case ENOTDIR: return ProcMsg::ProgramNotFound;
        case EACCES:
        case EPERM: return ProcMsg::AccessDenied;
        case ENOMEM: return ProcMsg::OutOfMemory;
        case ELIBBAD: return ProcMsg::LibraryDamaged;
        case ENOPKG: return ProcMsg::NoProgramForFile;
        default: return ProcMsg::ExecutionError;
    }
}

void ShowFailure(TextId number, const std::filesystem::path& name, std::string_view reason) {
    VunMsgError(Msg::Verbatim, VunResChainArgGet(number, name) + '\n' + reason);
}

}  // namespace

os::Library VunProcLibLoad(const std::filesystem::path& name) {
    os::Library library;
    if (!library.Load(name)) {
        // The library goes back to the caller all the same, and tests as false.
        ShowFailure(Msg::LibraryLoadFailed, name, library.LoadError());
    }
    return library;
}

void* VunProcAdressGet(const os::Library& library, const char* function) {
    void* address = library.Symbol(function);
    if (!address) {
        VunMsgError(ProcMsg::FunctionMissing, function, library.Path());
    }
    return address;
}

bool VunProcExec(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // The message names what was started: "notepad.exe" of the settings is the desktop's opener.
    const std::filesystem::path started = os::ProgramFile(program);
    if (os::StartProgram(started, arguments)) {
        return true;
    }
    // Has to directly follow the failed start, since putting the message together may change
    // errno.
    const int error = errno;
    ShowFailure(ProcMsg::CannotStart, started, VunResChainArgGet(StartFailureText(error), error));
    return false;
}

chain VunSystemGetComputerName() {
    constexpr int kLongestName = 15;
    // The limit applies to the ANSI text, where an umlaut is one character and not two bytes as in
    // UTF-8.
    return chain(Utf8ToAnsi(os::ComputerName())).Left(kLongestName);
}

chain VunSystemGetUserName() {
    return Utf8ToAnsi(os::UserName());
}

void VunWaitMilliSeconds(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
