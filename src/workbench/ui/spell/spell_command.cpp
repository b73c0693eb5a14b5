/*
 * Adds the spell check command to the main frame and runs it. The user first passes the options
 * dialog and then the correction dialog, and one CScanSpeller on the frame's view serves both. A
 * format without position texts ends the run between the two.
 */
#include "workbench/ui/spell/spell_command.h"

#include "base/messages.h"
#include "framework/ui/spell/spell_dialogs.h"
#include "workbench/document/scan_doc.h"
#include "workbench/spell/scan_speller.h"
#include "workbench/spell/spell_texts.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

void CheckSpelling(CScanMainFrame& frame) {
    CScanTextView& view = frame.View();
    CScanSpeller speller(view);
    frame.Document().FlushLines();
    if (!RunSpellOptionsDialog(speller, &frame)) {
        return;
    }
    const ScanFormRecord& format = frame.Document().Format().Record();
    // Equal bounds count as an empty range. The view is then put into the mode for marking
    // position texts.
    if (format.textLast - format.textFirst <= 0) {
        VunMsgOk(ScanSpellMsg::NoPosText);
        if (view.GetMarkMode() != ScanMarkMode::PosText) {
            view.SetMarkMode(ScanMarkMode::PosText);
        }
        return;
    }
    if (RunSpellCorrectDialog(speller, &frame)) {
        VunMsgOk(ScanSpellMsg::Finished);
    }
}

}  // namespace

void AddSpellCommand(CScanMainFrame& frame) {
    frame.AddCommands({{Command::SpellCheck, Needs::ContentAndIdle, [&frame] { CheckSpelling(frame); }}});
}
