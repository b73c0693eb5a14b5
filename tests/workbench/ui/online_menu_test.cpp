#include <dlfcn.h>

#include <QMenu>

#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/ui/started_window.h"

namespace fs = std::filesystem;

namespace {

// The program ini as the installation leaves it, with the services it names.
void Install(const std::vector<std::pair<std::string_view, std::string_view>>& settings) {
    // The program ini is named after the program, which here is the test.
    const fs::path ini = os::DataHome() / "VUN/VUN-Kavro" / os::ProgramPath().filename().replace_extension("ini");
    test::WriteFile(ini, test::ReadFile(test::SourcePath("data/supplement/VunKavro.ini")));
    for (const auto& [key, value] : settings) {
        os::IniFile(ini).Set("Online", key, value);
    }
}

bool Offered(const test::StartedWindow& window, Command command) {
    return window.Frame().Action(command).isVisible();
}

bool IsLoaded(const std::filesystem::path& library) {
    return dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

TEST(OnlineMenu, KeepsItsCommandsAndDisablesThoseWithoutAnAddress) {
    const fs::path plugin = os::LibraryFolder() / "KavroOnline.so";
    Install({});
    {
        test::StartedWindow window;
        for (const Command command :
             {Command::WebSite, Command::Support, Command::CheckForUpdates, Command::RemoteMaintenance}) {
            EXPECT_TRUE(Offered(window, command)) << static_cast<int>(command);
            EXPECT_EQ(window.IsEnabled(command), command == Command::CheckForUpdates) << static_cast<int>(command);
        }
        // Nothing is asked at the start without a service.
        QTest::qWait(100);
        EXPECT_FALSE(IsLoaded(plugin));
        EXPECT_FALSE(IsLoaded("libQt6Network.so.6"));
        // The command, asked for, says that no answer came.
        window.ui.OnMessage("keine Updateinformationen");
        window.Run(Command::CheckForUpdates);
        EXPECT_TRUE(window.ui.AllDialogsSeen());
    }

    // A port that nobody listens on: the check once at the start finds nothing and says nothing.
    Install({{"UpdateServer", "127.0.0.1:9"}, {"FernwartungServer", "127.0.0.1:9"}});
    const test::StartedWindow window;
    EXPECT_TRUE(window.IsEnabled(Command::CheckForUpdates));
    EXPECT_TRUE(window.IsEnabled(Command::RemoteMaintenance));
    QTest::qWait(100);
    EXPECT_TRUE(window.ui.AllDialogsSeen());
}

}  // namespace
