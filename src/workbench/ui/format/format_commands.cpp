/*
 * Connects the format commands of the main frame with the document's format and opens the format
 * dialog. New, save and save-as act on the document directly, while select goes through
 * ShowFormatDialog. The callbacks hold references to frame, document and format, which must
 * outlive them.
 */
#include "workbench/ui/format/format_commands.h"

#include "workbench/document/scan_doc.h"
#include "workbench/ui/format/format_dialog.h"
#include "workbench/ui/format/option_dialogs.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/frame/modeless.h"

void AddFormatCommands(CScanMainFrame& frame) {
    CScanDoc& document = frame.Document();
    CScanFormat& format = document.Format();
    format.SetSaveDialog([](CScanFormat& unnamed) { return ShowFormatSaveDialog(nullptr, unnamed); });

    // The name may be a new one, which views and the open dialog show.
    const auto announce = [&document](FormatSaveResult result) {
        if (result != FormatSaveResult::NotSaved) {
            document.OnFormatChanged();
        }
    };
    frame.AddCommands({
        {Command::FormatNew, Needs::Idle, [&document] { document.NewFormat(); }},
        {Command::FormatSelect, Needs::Idle, [&frame] { ShowFormatDialog(frame); }},
        {Command::FormatSave, Needs::Idle, [&format, announce] { announce(format.SaveCurrent()); },
         [&format] { return format.IsModified(); }},
        {Command::FormatSaveAs, Needs::Idle, [&format, announce] { announce(format.SaveAs()); }},
    });
}

void ShowFormatDialog(CScanMainFrame& frame) {
    if (!RaiseOpenDialog<FormatDialog>(frame)) {
        auto* dialog = new FormatDialog(&frame, frame.Document());
        // The dialog is the context, so the connection ends when it deletes itself after closing.
        // Until then it is disabled whenever the document is busy.
        QObject::connect(&frame, &CScanMainFrame::CommandsUpdated, dialog,
                         [dialog, &frame] { dialog->setEnabled(frame.Document().IsIdle()); });
        ShowModeless(*dialog);
    }
}
