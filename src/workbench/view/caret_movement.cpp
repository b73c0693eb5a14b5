/*
 * Turns a key's movement into a new caret position and then scrolls the view to it. The helpers
 * set the caret through the view, and some scroll by themselves where the least possible scrolling
 * would not do. MoveCaret finishes every movement with MakeVisible, which changes nothing if the
 * caret already shows.
 */
#include "workbench/view/caret_movement.h"

#include <algorithm>

#include "workbench/document/scan_doc.h"
#include "workbench/view/scan_view.h"

namespace {

// The column directly behind the text, or 1 for a line without a record.
int EndColumn(ScanView& view, int line) {
    const ScanLineRecord* record = view.Document().GetLine(line);
    return record ? record->textLength + 1 : 1;
}

void MoveLeft(ScanView& view) {
    view.SetCaret(view.Caret().Column() - 1, view.Caret().Line());
    if (view.Caret().Column() < view.TopLeft().Column()) {
        // Goes one column further than needed, so that the character before the caret shows too:
        // with the caret at 9, the view is asked to begin at 8.
        view.ScrollTo(view.Caret().Column() - 1, view.TopLeft().Line());
    }
}

// From column 1 it goes to the end of the line above; on the first line it stays.
void MoveWordLeft(ScanView& view, int column, int line) {
    if (column > 1) {
        const ScanLineRecord* record = view.Document().GetLine(line);
        view.SetCaret(record ? record->FindWordStart(column, -1) : 1, line);
    } else if (line > 1) {
        view.SetCaret(EndColumn(view, line - 1), line - 1);
    }
}

void MoveWordRight(ScanView& view, int column, int line) {
    const ScanLineRecord* record = view.Document().GetLine(line);
    // At or behind the end of the text the next word is sought no further than the start of the
    // next line.
    if (!record || column > record->textLength) {
        if (line < view.Document().GetLineCount()) {
            view.SetCaret(1, line + 1);
        }
    } else if (const int start = record->FindWordStart(column, 1); start > 0) {
        const int end = record->GetWordBounds(start).last;
        view.SetCaret(start, line);
        if (!view.IsVisible(view.Caret())) {
            // Brings the end of the word into view first. The final MakeVisible then scrolls back
            // only if the word is too wide for its start to show as well.
            view.MakeVisible(view.PositionAt(end, line));
        }
    } else {
        view.SetCaret(record->textLength + 1, line);
    }
}

void MoveByPage(ScanView& view, int direction) {
    // One line less than is visible, so 25 visible lines give a step of 24. The minimum of 1 keeps
    // the key working in a tiny window.
    const int lines = direction * std::max(view.VisibleLines() - 1, 1);
    view.SetCaret(view.Caret().Column(), view.Caret().Line() + lines);
    if (!view.IsVisible(view.Caret())) {
        // Scrolls by the same step, which keeps the caret in its row unless a limit intervenes.
        view.ScrollBy(0, lines);
    }
}

}  // namespace

void MoveCaret(ScanView& view, CaretMove move) {
    const int column = view.Caret().Column();
    const int line = view.Caret().Line();
    switch (move) {
        case CaretMove::Left: MoveLeft(view); break;
        case CaretMove::Right: view.SetCaret(column + 1, line); break;
        case CaretMove::Up: view.SetCaret(column, line - 1); break;
        case CaretMove::Down: view.SetCaret(column, line + 1); break;
        case CaretMove::WordLeft: MoveWordLeft(view, column, line); break;
        case CaretMove::WordRight: MoveWordRight(view, column, line); break;
        case CaretMove::PageUp: MoveByPage(view, -1); break;
        case CaretMove::PageDown: MoveByPage(view, 1); break;
        case CaretMove::LineStart: view.SetCaret(1, line); break;
        case CaretMove::LineEnd: view.SetCaret(EndColumn(view, line), line); break;
        case CaretMove::DocumentStart: view.SetCaret(1, 1); break;
        case CaretMove::DocumentEnd: view.SetCaret(1, view.Document().GetLineCount() + 1); break;
    }
    view.MakeVisible(view.Caret());
}
