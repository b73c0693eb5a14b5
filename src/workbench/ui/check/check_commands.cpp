#include "workbench/ui/check/check_commands.h"

#include "workbench/application/scan_app.h"
#include "workbench/ui/check/choice_dialogs.h"
#include "workbench/ui/check/examine_pos_dialog.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/frame/modeless.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

void CheckLv(CScanMainFrame& frame, CheckedExport& run) {
    if (!LvCheck::CanStart(run) || RaiseOpenDialog<CExaminePosDlg>(frame)) {
        return;
    }
    const os::IniFile profile(frame.App().GetUserIni());
    if (CStartExamineDlg dialog(&frame, LvCheckChoice::Read(profile)); dialog.DoModal()) {
        dialog.GetChoice().Write(profile);
        OpenExamineWindow(frame, run, dialog.GetChoice(), true);
    }
}

}  // namespace

void AddCheckCommands(CScanMainFrame& frame, CheckedExport& run) {
    frame.AddCommands({{Command::CheckLv, Needs::ContentAndIdle, [&frame, &run] { CheckLv(frame, run); }}});
}

std::optional<LvCheckChoice> AskFindingsToShow(QWidget* owner, const LvFindingTallies& tallies) {
    CExamStatDlg dialog(owner, tallies);
    return dialog.DoModal() ? std::optional(dialog.GetChoice()) : std::nullopt;
}

void OpenExamineWindow(CScanMainFrame& frame, CheckedExport& run, const LvCheckChoice& choice, bool recognizeAgain) {
    // One that is left from before this export goes without being closed, which would abort the export.
    delete FindOpenDialog<CExaminePosDlg>(frame);
    // An LV without findings tells its end without an empty dialog behind the message.
    auto* dialog = new CExaminePosDlg(&frame, frame.View(), run, choice, recognizeAgain);
    if (dialog->SearchFirst()) {
        ShowModeless(*dialog);
    }
}
