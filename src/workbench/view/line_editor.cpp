/*
 * Carries out the editing keys on copies of line records and puts the changed copies back into the
 * document. EditableLine is the common gate: it yields nothing unless the document is idle. Lines
 * and columns count from 1, and the caret may stand behind the text or on the blank line after the
 * last one. Backspace is built on a caret movement followed by Delete, and Delete hands over to
 * JoinNextLine at the end of a line.
 */
#include "workbench/view/line_editor.h"

#include "workbench/document/scan_doc.h"
#include "workbench/view/caret_movement.h"
#include "workbench/view/scan_view.h"

ScanLineEditor::ScanLineEditor(ScanView& view) : m_view(view), m_document(view.Document()) {}

std::optional<ScanLineRecord> ScanLineEditor::EditableLine(int line) const {
    // A copy, so that a change takes effect only through PutLine.
    const ScanLineRecord* record = m_document.IsIdle() ? m_document.GetLine(line) : nullptr;
    return record ? std::optional(*record) : std::nullopt;
}

void ScanLineEditor::PlaceCaret(int column, int line) {
    m_view.SetCaret(column, line);
    m_view.MakeVisible(m_view.Caret());
}

void ScanLineEditor::Type(char character) {
    const int column = m_view.Caret().Column();
    auto line = EditableLine(m_view.Caret().Line());
    const bool inserts = m_view.IsInsertMode();
    // A full line refuses insertion but can still be overwritten, since that does not lengthen it.
    if (!line || column > kScanLineColumns || (inserts && line->textLength >= kScanLineColumns)) {
        return;
    }
    line->ReplaceText({&character, 1}, column, inserts ? 0 : 1);
    // The caret advances only if the document took the line.
    if (m_document.PutLine(*line)) {
        PlaceCaret(column + 1, line->lineNo);
    }
}

void ScanLineEditor::Delete() {
    const int column = m_view.Caret().Column();
    auto line = EditableLine(m_view.Caret().Line());
    // The blank line behind the last holds nothing to delete.
    if (!line || line->lineNo > m_document.GetLineCount()) {
        return;
    }
    if (column <= line->textLength) {
        line->ReplaceText({}, column, 1);
        // The caret stays where it is, and the rest of the text moves up to it.
        m_document.PutLine(*line);
    } else if (line->textLength == 0 && column == 1) {
        // An empty line is removed whole, so the line below keeps its record and its marks.
        // Further right than directly behind the text, Delete changes nothing.
        m_document.DeleteLine(*line);
    } else if (column == line->textLength + 1) {
        JoinNextLine(*line);
    }
    m_view.MakeVisible(m_view.Caret());
}

// Moves as much of the next line as there is room for. With room for 5 characters and a next line
// of 8, 5 move up and 3 stay below.
void ScanLineEditor::JoinNextLine(ScanLineRecord& line) {
    auto next = EditableLine(line.lineNo + 1);
    if (!next || next->lineNo > m_document.GetLineCount()) {
        return;
    }
    const std::string_view moved = next->Text().substr(0, kScanLineColumns - line.textLength);
    // Kept as a number, because `moved` views the text of `next`, which is changed below.
    const int movedLength = static_cast<int>(moved.size());
    if (movedLength > 0) {
        line.ReplaceText(moved, line.textLength + 1, 0);
        m_document.PutLine(line);
    }
    // Also true for an empty next line, which is thus removed even if the upper line is full.
    if (movedLength == next->textLength) {
        m_document.DeleteLine(*next);
    } else if (movedLength > 0) {
        next->ReplaceText({}, 1, movedLength);
        m_document.PutLine(*next);
    }
}

void ScanLineEditor::Backspace() {
    const int column = m_view.Caret().Column();
    const int lineNo = m_view.Caret().Line();
    // In column 1 the line above is the one that is edited, and the caret goes to its end before
    // Delete joins the two.
    const auto line = EditableLine(column == 1 ? lineNo - 1 : lineNo);
    if (!line) {
        return;
    }
    if (column == 1) {
        PlaceCaret(line->textLength + 1, line->lineNo);
    } else {
        MoveCaret(m_view, CaretMove::Left);
    }
    // Coming back through the empty space behind the text must not join the next line.
    if (column <= line->textLength + 1) {
        Delete();
    }
}

void ScanLineEditor::Enter() {
    auto line = EditableLine(m_view.Caret().Line());
    if (!line) {
        return;
    }
    // Behind the last line there is nothing to split, so the blank line itself is stored. In
    // overwrite mode Enter only moves the caret.
    if (m_view.IsInsertMode() && line->lineNo > m_document.GetLineCount()) {
        m_document.PutLine(*line);
    } else if (m_view.IsInsertMode()) {
        SplitLine(*line, m_view.Caret().Column());
    }
    PlaceCaret(1, line->lineNo + 1);
}

// Adds the new line before it shortens the old one, so a refused line costs no text. Splitting
// "abcdef" at column 4 adds "def" and then cuts 3 characters from column 4.
void ScanLineEditor::SplitLine(ScanLineRecord& line, int column) {
    ScanLineRecord rest;
    rest.lineNo = line.lineNo + 1;
    rest.page = line.page;
    if (column <= line.textLength) {
        rest.SetText(line.Text().substr(column - 1));
    }
    if (!m_document.AppendLine(rest) || rest.textLength == 0) {
        return;
    }
    // Read again, since its page has grown.
    if (auto shortened = EditableLine(line.lineNo)) {
        shortened->ReplaceText({}, column, rest.textLength);
        m_document.PutLine(*shortened);
    }
}

// Inserts in overwrite mode too.
void ScanLineEditor::InsertTextAtCaret(std::string_view text) {
    const int column = m_view.Caret().Column();
    if (auto line = EditableLine(m_view.Caret().Line())) {
        line->ReplaceText(text, column, 0);
        m_document.PutLine(*line);
        PlaceCaret(column + static_cast<int>(text.size()), line->lineNo);
    }
}

void ScanLineEditor::InsertMarkedLine(int line, std::string_view text, int column, ScanMarkCode code) {
    if (!m_view.IsInsertMode() || !m_document.IsIdle()) {
        return;
    }
    ScanLineRecord added;
    added.lineNo = line;
    added.ReplaceText(text, column, 0);
    // Done after the text is in, because the marks run to the resulting textLength.
    SetLineMarks(added.marks, column, added.textLength, code);
    m_document.AppendLine(added);
    PlaceCaret(1, m_view.Caret().Line());
}

void ScanLineEditor::DeleteCaretLine() {
    if (const auto line = EditableLine(m_view.Caret().Line())) {
        m_document.DeleteLine(*line);
        m_view.MakeVisible(m_view.Caret());
    }
}
