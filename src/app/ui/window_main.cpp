#include "app/window_library.h"
#include "base/texts/texts.h"
#include "compare/ui/compare_dialog.h"
#include "export/exporter.h"
#include "export/ui/export_commands.h"
#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "log/log.h"
#include "platform/host/console_host.h"
#include "platform/os/process.h"
#include "printing/ui/print_dialog.h"
#include "workbench/application/application_texts.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/frame/main_window.h"

namespace {

// A batch run without a log file exports as the command does. Where the export cannot begin, the user takes over.
void StartBatchExport(CScanApp& app, CScanMainFrame& frame) {
    frame.UpdateCommands();
    frame.Action(Command::Export).trigger();
    if (app.GetBatchMode() != BatchMode::Interactive && !Exporter::Of(app).Run().IsActive()) {
        app.ResetBatchMode();
    }
}

// A batch call has succeeded only when an export wrote its file, also where the user took the run over and ended the
// program; otherwise the user ends it with 0.
int ExitStatus(const CScanApp& app, int loopStatus) {
    const ExportRun& run = Exporter::Of(app).Run();
    if (app.IsBatchCall()) {
        return run.HasWrittenAFile() ? loopStatus : kExitFailure;
    }
    return run.ClosedProgram() && !run.IsComplete() ? kExitFailure : loopStatus;
}

}  // namespace

int KavroRunWithWindow(const CommandLine& commandLine, ScanAppParts parts) {
    if (!os::HasDisplay()) {
        WriteErrorLine(VunResText(AppMsg::NoDisplay));
        return kExitFailure;
    }
    const auto qt = CreateQtApplication("VUN-Kavro");
    QtHost host;
    const QtPrintUi printUi;
    MainWindow window(host, [](CScanMainFrame& frame) {
        AddExportCommands(frame);
        AddCompareCommand(frame);
    });
    parts.window = &window;

    CScanApp app(std::move(parts));
    if (!app.InitInstance(commandLine)) {
        app.ExitInstance();
        return kExitFailure;
    }
    if (app.GetBatchMode() != BatchMode::Interactive) {
        StartBatchExport(app, window.Frame());
    }
    const int status = ExitStatus(app, QApplication::exec());
    app.ExitInstance();
    return status;
}
