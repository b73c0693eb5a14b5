/*
 * Connects two commands that move text lines to the document. Both flush its lines before the
 * work, and if something has moved they mark it as modified and reload the lines. Both need an
 * idle document with content.
 */
#include "workbench/ui/layout/layout_commands.h"

#include "workbench/document/scan_doc.h"
#include "workbench/layout/oz_isolation.h"
#include "workbench/layout/page_align.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/layout/oz_isolation_dialog.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

void IsolateOzs(CScanMainFrame& frame) {
    CScanDoc& document = frame.Document();
    document.FlushLines();
    CScanOzFreiStellen isolation(frame.View());
    // The callback lets the run ask for its settings in a dialog over the frame, with the page
    // count as the limit for the pages.
    const bool formatAdjusted = isolation.Run(
        [&](OzIsolationSettings& settings) { return RunOzIsolationDialog(&frame, settings, document.GetPageCount()); });
    if (formatAdjusted) {
        document.OnFormatChanged();
    }
    // A cancelled run keeps the lines it has moved, so they are shown and saved as well.
    if (formatAdjusted || isolation.LinesChanged()) {
        document.SetModifiedFlag();
        document.ReloadLines();
    }
}

void AlignPages(CScanMainFrame& frame) {
    CScanDoc& document = frame.Document();
    document.FlushLines();
    switch (CScanPageAlign(document).Run()) {
        case CScanPageAlign::kShifted:
            document.SetModifiedFlag();
            document.ReloadLines();
            break;
        // Nothing has been shifted here. The view switches to the marking mode instead, and the
        // user has to start the command again afterwards.
        case CScanPageAlign::kMarkPageLinesFirst: frame.View().SetMarkMode(ScanMarkMode::KopfFuss); break;
        case CScanPageAlign::kUnchanged: break;
    }
}

}  // namespace

// Aligning compares pages with one another, so it is disabled for a document with a single page.
void AddLayoutCommands(CScanMainFrame& frame) {
    frame.AddCommands({
        {Command::IsolateOzs, Needs::ContentAndIdle, [&frame] { IsolateOzs(frame); }},
        {Command::AlignPages, Needs::ContentAndIdle, [&frame] { AlignPages(frame); },
         [&frame] { return frame.Document().GetPageCount() > 1; }},
    });
}
