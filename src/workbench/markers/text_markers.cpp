/*
 * Writes short text and hint text marks straight into the line records and keeps them in step with
 * the tracker's rectangle. In both markers m_selected holds the region as it was last read from
 * the lines, and Commit compares it with the tracker to learn what the user changed. AcceptRect
 * empties m_selected, which tells Commit that the rectangle is a new one. After a change the
 * region is read back from the marks, so that the next edit starts from what the lines hold.
 */
#include "workbench/markers/text_markers.h"

#include <algorithm>

#include "workbench/document/scan_doc.h"
#include "workbench/markers/marker_texts.h"

namespace {

constexpr auto kBox = CScanRectMarker::Shape::Box;

// The blank line behind the last is left alone: writing it would add a line to the document.
void ChangeLine(CScanDoc& document, int line, auto change) {
    if (ScanLineRecord* record = line <= document.GetLineCount() ? document.GetLine(line) : nullptr) {
        change(*record);
        document.PutLine(*record);
    }
}

void Raise(CScanDoc& document, int line, ColumnRange columns, ScanMarkCode code) {
    ChangeLine(document, line,
               [=](ScanLineRecord& record) { SetLineMarks(record.marks, columns.first, columns.last, code); });
}

void Clear(CScanDoc& document, int line, ColumnRange columns, ScanMarkCode code, ScanMarkMask mask) {
    ChangeLine(document, line,
               [=](ScanLineRecord& record) { record.ClearMarksMasked(columns.first, columns.last, code, mask); });
}

// Columns count from 1 and characters from 0, so first - 2 is the character before the range and
// last the one behind it. In "Beton C25", columns 3 to 7 grow to 1 to 9. A range of blanks only
// stays empty.
ColumnRange SnapToWords(const chain& line, ColumnRange columns) {
    columns = TrimColumnRange(line, columns);
    if (columns) {
        while (columns.first > 1 && line[columns.first - 2] != ' ') {
            --columns.first;
        }
        while (columns.last < line.Len() && line[columns.last] != ' ') {
            ++columns.last;
        }
    }
    return columns;
}

}  // namespace

// ---- Short text ----

CScanMarkKurztext::CScanMarkKurztext(ScanView& view)
    : CScanMarker(view, ScanMarkCode::Kurztext, kBox, Drawing::AnyNumberOfTimes) {}

bool CScanMarkKurztext::IsOwnCode(ScanMarkCode code) const {
    return MarkMatches(code, ScanMarkCode::Kurztext, ScanMarkMask::Group);
}

// Marks the text here already, and hands the snapped columns back in rect, cut to its first line.
// Commit then has only to select it.
bool CScanMarkKurztext::AcceptRect(CScanDocRect& rect) {
    const chain line = Line(rect.firstLine).GetTextMasked(ScanMarkCode::KurztextByUser, 1, kScanLineColumns, false);
    const ColumnRange columns =
        Document().ShortTextOptions().wholeWords ? SnapToWords(line, ColumnsOf(rect)) : ColumnsOf(rect);
    if (!columns || columns.first > line.Len()) {
        return Refuse(MarkMsg::NothingUsable);
    }
    m_selected = {};
    rect = RectOf(columns, rect.firstLine);
    Raise(Document(), rect.firstLine, columns, ScanMarkCode::KurztextByUser);
    return true;
}

// Away from a short text the empty range clears the selection.
void CScanMarkKurztext::SelectRegionAt(const CScanDocPos& position) {
    const ScanLineRecord& line = Line(position.Line());
    const bool isShortText = IsOwnCode(line.GetMark(position.Column()));
    m_selected = RectOf(isShortText ? line.GetMarkRun(position.Column()) : ColumnRange{}, position.Line());
    Select(m_selected);
}

// A short text stays on its line, wherever the upper or lower edge was dragged.
void CScanMarkKurztext::Commit() {
    const CScanDocRect rect = Tracker().GetDocRect();
    if (m_selected.IsEmpty()) {
        SelectRegionAt(View().PositionAt(rect.firstColumn, rect.firstLine));
        return;
    }
    const int line = m_selected.firstLine;
    const ColumnRange before = ColumnsOf(m_selected);
    const ColumnRange now = ColumnsOf(rect);
    const auto clear = [&](ColumnRange columns) {
        Clear(Document(), line, columns, ScanMarkCode::Kurztext, ScanMarkMask::Group);
    };
    const auto raise = [&](ColumnRange columns) { Raise(Document(), line, columns, ScanMarkCode::KurztextByUser); };

    // An empty rectangle means that the edges met, so the whole short text goes.
    if (rect.IsEmpty()) {
        clear(before);
        m_selected = {};
        return;
    }
    // A drag moves one column edge at most, so the change is a single strip. From 10 to 20, a
    // first edge at 5 adds 5 to 9, and a last column of 25 adds 21 to 25.
    if (now.first < before.first || now.last > before.last) {
        // Once the user has extended a generated short text, it is theirs.
        if (Line(line).GetMark(before.first) == ScanMarkCode::KurztextGenerated) {
            raise(before);
        }
        raise(now.first < before.first ? ColumnRange{now.first, before.first - 1}
                                       : ColumnRange{before.last + 1, now.last});
    } else {
        // From 10 to 20, a first edge at 12 clears 10 to 11, and a last column of 15 clears 16 to
        // 20.
        clear(now.first > before.first ? ColumnRange{before.first, now.first - 1}
                                       : ColumnRange{now.last + 1, before.last});
    }
    SelectRegionAt(View().PositionAt(now.first, line));
}

void CScanMarkKurztext::OnDoubleClickAt(const CScanDocPos& position) {
    const int line = position.Line();
    const ColumnRange word = WordAt(position);
    // Looks one column before the position, but not before the word: for a word from 5 to 9,
    // position 8 gives 7 and position 5 gives 5.
    const CScanDocPos clicked = View().PositionAt(std::max(position.Column() - 1, word.first), line);
    if (!word || Line(line).GetMark(clicked.Column()) == ScanMarkCode::Hinweistext) {
        return;
    }
    if (SelectIfOwnAt(clicked)) {
        // With the tracker empty and m_selected still holding the short text, Commit takes its
        // branch for removal.
        Select({});
        Commit();
    } else {
        Raise(Document(), line, word, ScanMarkCode::KurztextByUser);
        SelectRegionAt(clicked);
        View().SetCaret(word.last + 1, line);
    }
    Document().OnFormatChanged();
}

// ---- Hint text ----

CScanMarkHinweistext::CScanMarkHinweistext(ScanView& view)
    : CScanMarker(view, ScanMarkCode::Hinweistext, kBox, Drawing::AnyNumberOfTimes) {}

// A new block leaves the one that was selected as it is.
bool CScanMarkHinweistext::AcceptRect(CScanDocRect& /*rect*/) {
    m_selected = {};
    return true;
}

void CScanMarkHinweistext::Commit() {
    // This has to be a copy, because ClearSelected empties the tracker's rectangle.
    const CScanDocRect rect = Tracker().GetDocRect();
    // The old block is cleared before the new one is marked; the other way round, the columns that
    // both share would lose their marks.
    ClearSelected();
    if (rect.IsEmpty()) {
        return;
    }
    const int lastLine = std::min(rect.endLine - 1, Document().GetLineCount());
    for (int line = rect.firstLine; line <= lastLine; ++line) {
        Raise(Document(), line, ColumnsOf(rect), ScanMarkCode::Hinweistext);
    }
    // Looks at the last line that was marked; SelectRegionAt finds the lines above it.
    if (SelectIfOwnAt(View().PositionAt(rect.firstColumn, lastLine))) {
        View().SetCaret(m_selected.endColumn, m_selected.endLine - 1);
    }
}

// As wide as the hint text in this line, and as high as the lines above and below have it in all those columns.
void CScanMarkHinweistext::SelectRegionAt(const CScanDocPos& position) {
    // The position must be on hint text, since the run is taken without a check of its code.
    const ColumnRange columns = Line(position.Line()).GetMarkRun(position.Column());
    // A line may have more hint text than the columns, but not less: for 10 to 20, a run from 8 to
    // 20 covers them and one from 10 to 15 ends the block.
    const auto isCovered = [&](int number) {
        const ScanLineRecord& line = Line(number);
        return IsOwnCode(line.GetMark(columns.first)) && line.GetMarkRun(columns.first).last >= columns.last;
    };
    m_selected = RectOf(columns, position.Line());
    while (isCovered(m_selected.firstLine - 1)) {
        --m_selected.firstLine;
    }
    while (isCovered(m_selected.endLine)) {
        ++m_selected.endLine;
    }
    Select(m_selected);
}

void CScanMarkHinweistext::OnDoubleClickAt(const CScanDocPos& position) {
    if (m_selected.Contains(position.Column(), position.Line())) {
        ClearSelected();
    }
}

void CScanMarkHinweistext::ClearSelected() {
    for (int line = m_selected.firstLine; line < m_selected.endLine; ++line) {
        // The exact mask leaves marks of other codes inside the block as they are.
        Clear(Document(), line, ColumnsOf(m_selected), ScanMarkCode::Hinweistext, ScanMarkMask::Exact);
    }
    m_selected = {};
    Select({});
}
