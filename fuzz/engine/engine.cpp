// libFuzzer's way into the targets: KavroFuzz --target=<name> [libFuzzer's options and folders]
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/os/paths.h"
#include "platform/os/temporary.h"
#include "targets/targets.h"

namespace {

namespace fs = std::filesystem;

// Keeps the run away from the user's own settings.
fs::path MakeScratchHome() {
    const fs::path home = os::TempFolder() / os::RandomName("kavro-fuzz-", "");
    fs::create_directories(home);
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        setenv(variable, home.c_str(), 1);
    }
    return home;
}

const fuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (const fuzz::Target& target : fuzz::Targets()) {
        if (*argc > 1 && (*argv)[1] == "--target=" + std::string(target.name)) {
            chosen = &target;
            return 0;
        }
    }
    std::fputs("The first argument must be --target=<name of a folder in fuzz/regressions>\n", stderr);
    std::exit(EXIT_FAILURE);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: at the exit, the statics of the libraries go first.
    static auto* const workplace = new fuzz::Workplace(MakeScratchHome());
    workplace->Run(*chosen, {reinterpret_cast<const char*>(data), size});
    return 0;
}
