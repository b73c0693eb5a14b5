#include "app/window_main.h"

#include "app/wiring.h"
#include "export/ui/export_commands.h"
#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "log/log.h"
#include "workbench/ui/frame/main_window.h"

int RunWithWindow(const CommandLine& commandLine) {
    const auto qt = CreateQtApplication("VUN-Kavro");
    QtHost host;
    MainWindow window(host, AddExportCommands);
    ScanAppParts parts = MakeAppParts();
    parts.window = &window;

    CScanApp app(std::move(parts));
    const int status = app.InitInstance(commandLine) ? QApplication::exec() : kExitFailure;
    app.ExitInstance();
    return status;
}
