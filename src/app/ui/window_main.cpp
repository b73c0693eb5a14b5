#include "app/window_library.h"
#include "base/texts/texts.h"
#include "compare/ui/compare_dialog.h"
#include "export/ui/export_commands.h"
#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "log/log.h"
#include "platform/host/console_host.h"
#include "workbench/application/application_texts.h"
#include "workbench/ui/frame/main_window.h"

int KavroRunWithWindow(const CommandLine& commandLine, ScanAppParts parts) {
    if (!HasDisplay()) {
        WriteErrorLine(VunResText(AppMsg::NoDisplay));
        return kExitFailure;
    }
    const auto qt = CreateQtApplication("VUN-Kavro");
    QtHost host;
    MainWindow window(host, [](CScanMainFrame& frame) {
        AddExportCommands(frame);
        AddCompareCommand(frame);
    });
    parts.window = &window;

    CScanApp app(std::move(parts));
    const int status = app.InitInstance(commandLine) ? QApplication::exec() : kExitFailure;
    app.ExitInstance();
    return status;
}
