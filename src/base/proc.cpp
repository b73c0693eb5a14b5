/*
 * Loads libraries, looks up their functions, starts programs and reads the names of computer and
 * user. Failures to load or start come together in ShowFailure, which puts the reason below a line
 * naming the file; the caller still gets a result to test. For a start, the reason comes from
 * errno by way of StartFailureText.
 */
#include "base/proc.h"

#include <cerrno>
#include <thread>

#include "base/messages.h"
#include "base/resources.h"
#include "platform/os/code_page.h"
#include "platform/os/process.h"

namespace {

enum : int {
    kTextCannotStart = 9151,
    kTextInvalidProgram = 9152,
    kTextProgramNotFound = 9153,
    kTextAccessDenied = 9154,
    kTextOutOfMemory = 9155,
    kTextLibraryDamaged = 9160,
    kTextExecutionError = 9161,
    kTextCannotLoad = 9168,
    kMsgFunctionMissing = 9169,
};

int StartFailureText(int error) {
    switch (error) {
        case ENOEXEC: return kTextInvalidProgram;
        case ENOENT:
        case ENOTDIR: return kTextProgramNotFound;
        case EACCES:
        case EPERM: return kTextAccessDenied;
        case ENOMEM: return kTextOutOfMemory;
        case ELIBBAD: return kTextLibraryDamaged;
        default: return kTextExecutionError;
    }
}

void ShowFailure(int number, const std::filesystem::path& name, std::string_view reason) {
    VunMsgError(PLAINTEXT, FORMAT(number, PathForDisplay(name)) + '\n' + reason);
}

}  // namespace

os::Library VunProcLibLoad(const std::filesystem::path& name) {
    os::Library library;
    if (!library.Load(name)) {
        // The caller gets the library even after the message, so it has to test it before use.
        ShowFailure(kTextCannotLoad, name, library.LoadError());
    }
    return library;
}

void* VunProcAdressGet(const os::Library& library, const char* function) {
    void* address = library.Symbol(function);
    if (!address) {
        VunMsgError(kMsgFunctionMissing, function, PathForDisplay(library.Path()));
    }
    return address;
}

bool VunProcExec(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    if (os::StartProgram(os::ProgramFile(program), arguments)) {
        return true;
    }
    // Kept before anything else runs, as building the message may overwrite errno.
    const int error = errno;
    // ENOENT, for example, puts text 9153 below text 9151.
    ShowFailure(kTextCannotStart, program, FORMAT(StartFailureText(error), error));
    return false;
}

chain VunSystemGetComputerName() {
    constexpr int kLongestName = 15;
    // Cut after the conversion, so the 15 counts ANSI characters and not UTF-8 bytes.
    return chain(Utf8ToAnsi(os::ComputerName())).Left(kLongestName);
}

chain VunSystemGetUserName() {
    return Utf8ToAnsi(os::UserName());
}

void VunWaitMilliSeconds(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
