/*
 * Asks for the search settings and, on OK, starts the run in the confirming dialog.
 */
#include "workbench/ui/replace/replace_command.h"

#include "workbench/application/scan_app.h"
#include "workbench/replace/replace_state.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/replace/confirm_dialog.h"
#include "workbench/ui/replace/replace_dialog.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

void Replace(CScanMainFrame& frame, ScanReplaceState& state) {
    ScanSettings& settings = frame.App().Settings();
    const bool start = ShowReplaceDialog(&frame, state, settings.replacePatternsFile);
    // Saved after Cancel as well, since loading or saving a pattern may have changed the state.
    settings.replace = state.settings;
    if (start) {
        frame.View().SetMarkMode(ScanMarkMode::Standard);
        ShowReplaceConfirmDialog(frame, state);
    }
}

}  // namespace

void AddReplaceCommand(CScanMainFrame& frame) {
    // Owned by the frame, so the texts survive from one call to the next.
    auto& state = frame.Own<ScanReplaceState>(frame.App().Settings().replace);
    frame.AddCommands({{Command::Replace, Needs::ContentAndIdle, [&frame, &state] { Replace(frame, state); }}});
}
