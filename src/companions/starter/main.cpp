// Installed beside a program of the suite as <program>Initialisierung, it starts that program, by default for its
// first start, on which the program registers its file types and ends.
#include <fmt/format.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "platform/host/host.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailure = 3;
constexpr std::string_view kEnding = "Initialisierung";
constexpr std::string_view kWindowsEnding = "Initialisierung.exe";

// Shows the message in a box where someone can see it, else on standard error.
void Tell(std::string_view text) {
    std::unique_ptr<QApplication> qt;
    std::optional<QtHost> window;
    if (os::HasScreen()) {
        qt = CreateQtApplication("VUN-Anwendung-Initialisierung");
        window.emplace();
    }
    CurrentHost().ShowMessage(
        {.text = std::string(text), .caption = "VUN-Anwendung-Initialisierung", .style = {.icon = MessageIcon::Error}});
}

// The program that a starter of this name stands for; none when the name has not the starter's ending.
std::optional<fs::path> ProgramOfStarter(const fs::path& starter) {
    const std::string name = starter.filename().native();
    for (const std::string_view ending : {kWindowsEnding, kEnding}) {
        if (EndsWithNoCase(name, ending)) {
            // A starter copied from Windows names the program with ".exe", which is our program beside it.
            const std::string stem = name.substr(0, name.size() - ending.size());
            std::error_code error;
            const fs::path sibling = os::FindIgnoringCase(starter.parent_path() / stem);
            const bool windowsName = ending.size() == kWindowsEnding.size();
            if (windowsName && (stem.empty() || !fs::is_regular_file(sibling, error))) {
                return os::ProgramFile(starter.parent_path() / (stem + ".exe"));
            }
            return os::ProgramFile(sibling);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<fs::path> program = ProgramOfStarter(os::ProgramPath());
    if (!program) {
        Tell("Die Initialisierung der VUN-Anwendung konnte nicht durchgeführt werden."_ansi);
        return kFailure;
    }
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        arguments.emplace_back("-VunInitialisierung");
    }
    if (!os::StartProgram(*program, arguments)) {
        const int error = errno;
        Tell(fmt::format(fmt::runtime("Die Anwendung {}\nkonnte nicht aufgerufen werden.\n\nFehler {}"_ansi),
                         PathForDisplay(*program), error));
        return kFailure;
    }
    return 0;
}
