/*
 * Clears one sort of mark from every line of the document and has each line that lost one
 * recognised anew. The two commands for the user ask first and then call the clearing functions,
 * which neither ask nor change the marking mode.
 */
#include "workbench/markers/mark_removal.h"

#include "base/messages.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"
#include "workbench/markers/marker_texts.h"
#include "workbench/view/scan_view.h"

namespace {

// A document that had no such marks stays unmodified.
void ClearInAllLines(CScanDoc& document, ScanMarkCode code, ScanMarkMask mask) {
    const WaitCursor wait;
    // The loop works on the stored lines, so pending changes are written out before it and the
    // lines loaded again after it.
    document.FlushLines();
    bool removed = false;
    for (CScanDbLvIter lines(document.SequentialAccess(), LvtxtMode::ReadRewrite); !lines.End(); lines.Next()) {
        if (lines.Line().ClearMarksMasked(1, kScanLineColumns, code, mask)) {
            document.RecognizeLine(lines.Line());
            // The |= has no short circuit: later lines are rewritten too once one has succeeded.
            removed |= lines.Rewrite();
        }
    }
    document.ReloadLines();
    if (removed) {
        document.SetModifiedFlag();
    }
}

}  // namespace

void ClearAllHintMarks(CScanDoc& document) {
    ClearInAllLines(document, ScanMarkCode::Hinweistext, ScanMarkMask::GroupPair);
}

void ClearAllShortTextMarks(CScanDoc& document) {
    ClearInAllLines(document, ScanMarkCode::Kurztext, ScanMarkMask::Group);
}

void RemoveHintMarks(ScanView& view) {
    if (VunMsgYesNo(MarkMsg::RemoveHintMarks)) {
        ClearAllHintMarks(view.Document());
        view.SetMarkMode(ScanMarkMode::Standard);
    }
}

void RemoveShortTextMarks(ScanView& view) {
    if (VunMsgYesNo(MarkMsg::RemoveShortTextMarks)) {
        ClearAllShortTextMarks(view.Document());
        view.SetMarkMode(ScanMarkMode::Standard);
    }
}
