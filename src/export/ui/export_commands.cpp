/*
 * Wires the export into the main window: it creates the ExportWindow, then registers the commands
 * with their handlers and enabling conditions, a condition for closing, and the commands for
 * checking, numbering and short texts. The handlers work on the same Exporter and its ExportRun,
 * and several conditions ask that run whether it is suspended.
 */
#include "export/ui/export_commands.h"

#include "export/exporter.h"
#include "export/ui/export_window.h"
#include "export/ui/management_dialog.h"
#include "export/ui/oz_numbering_dialog.h"
#include "export/ui/short_text_sheet.h"
#include "export/ui/viewing.h"
#include "workbench/ui/check/check_commands.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"

void AddExportCommands(CScanMainFrame& frame) {
    CScanApp& app = frame.App();
    Exporter& exporter = Exporter::Of(app);
    ExportRun& run = exporter.Run();
    frame.Own<ExportWindow>(frame, exporter);

    const auto startExport = [&] {
        if (exporter.ExportStartWithSelectedDriver()) {
            // The mark mode changes only after a start that succeeded; after a refused one the
            // user keeps the current mode.
            frame.View().SetMarkMode(ScanMarkMode::Standard);
        }
    };
    const auto noRunWaits = [&run] { return !run.IsSuspended(); };
    // The handlers run after this function has returned. They may capture with [&] because app,
    // exporter, run and frame are references to objects that live on; a plain local captured this
    // way would dangle.
    frame.AddCommands({
        {Command::Export, Needs::ContentAndIdle, startExport,
         [&] { return exporter.List().Driver() && !run.IsSuspended(); }},
        {Command::FilePrint, Needs::ContentAndIdle, [&] { exporter.PrintStart(ScanExpOutput::Printer); },
         [&] { return exporter.IsInstalled("PDF") && !run.IsSuspended(); }},
        {Command::FilePrintPreview, Needs::ContentAndIdle, [&] { exporter.PrintStart(ScanExpOutput::Preview); },
         [&] { return exporter.IsInstalled("PDF") && !run.IsSuspended(); }},
        {Command::ViewProtocol, Needs::Idle, [&] { ViewProtocol(app, run.Files()); },
         [&run] { return CanView(run.Files().protocol); }},
        {Command::ViewExportFile, Needs::Idle, [&] { ViewExportFile(app, run.Files()); },
         [&run] { return CanView(run.Files().exported); }},
        {Command::ExportManagement, Needs::Idle, [&] { RunExportManagementDialog(&frame, exporter.List()); },
         noRunWaits},
    });
    frame.AddCloseCondition(noRunWaits);
    AddCheckCommands(frame, run);
    AddOzNumberingCommand(frame);
    AddShortTextCommand(frame);
}
