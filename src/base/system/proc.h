// Loads libraries and starts programs, and says so when that fails.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/chain.h"
#include "platform/os/library.h"

// Takes the name as the settings have it ("KavroGaeb90.dll"). The result is false on failure, and frees itself.
os::Library VunProcLibLoad(const std::filesystem::path& name);
void* VunProcAdressGet(const os::Library& library, const char* function);

// Both steps in one; null on failure. The code of a library stays in memory, so the function can be called at any time.
template <class Function>
Function* VunProcLoadFunction(const std::filesystem::path& name, const char* function) {
    const os::Library library = VunProcLibLoad(name);
    return reinterpret_cast<Function*>(library ? VunProcAdressGet(library, function) : nullptr);
}

// Takes the name as the settings have it ("vunview.exe"), and does not wait for the program.
bool VunProcExec(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

chain VunSystemGetComputerName();
chain VunSystemGetUserName();
void VunWaitMilliSeconds(unsigned milliseconds);
