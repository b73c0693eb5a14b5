/*
 * Holds the scroll position, the caret, the highlight and the marking mode of a text view, and
 * tells a window about changes through virtual hooks. Positions are document lines and columns;
 * pixels are derived from them with the cell size. Scrolling ends in ScrollTo and caret changes go
 * through SetCaret, so OnScrolled and OnCaretChanged see them all. As an observer of the document,
 * the view also repaints and reports when lines change, and resets itself when the contents are
 * deleted.
 */
#include "workbench/view/scan_view.h"

#include <algorithm>

#include "platform/host/host.h"
#include "workbench/document/scan_doc.h"

namespace {

constexpr int kLinesAboveHighlight = 2;

// The nearest first cell with which `cell` is among the `whole` cells that are shown in full.
int FirstCellShowing(int cell, int first, int whole) {
    return std::clamp(first, cell - std::max(whole, 1) + 1, cell);
}

}  // namespace

ScanView::ScanView(CScanDoc& document) : m_document(document), m_topLeft(&document), m_caret(&document) {
    // The document calls back into this view, so it must outlive the view, which signs off in its
    // destructor.
    m_document.AddObserver(*this);
}

ScanView::~ScanView() {
    m_document.RemoveObserver(*this);
}

void ScanView::SetLayout(int width, int height, int charWidth, int lineHeight) {
    // The sizes are kept at 1 or more because the cell sizes are divisors and the visible counts
    // must not fall below 1.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_charWidth = std::max(charWidth, 1);
    m_lineHeight = std::max(lineHeight, 1);
    // Scroll first: the caret is then fitted into the range that results.
    ScrollBy(0, 0);
    MoveCaretIntoView();
    Invalidate();
}

ScanViewGeometry ScanView::Geometry() const {
    return {.textArea = {0, 0, m_width, m_height},
            .charWidth = m_charWidth,
            .lineHeight = m_lineHeight,
            .firstColumn = m_topLeft.Column(),
            .firstLine = m_topLeft.Line(),
            .lineCount = m_document.GetLineCount()};
}

int ScanView::LinesToDraw() const {
    // With 10 lines and the top at 1 this gives 11 rows, the last one blank.
    return std::clamp(m_document.GetLineCount() + 2 - m_topLeft.Line(), 0, VisibleLines());
}

CScanDocPos ScanView::PositionAt(int column, int line) const {
    CScanDocPos position(&m_document);
    position.Set(column, line);
    return position;
}

CScanDocPos ScanView::FromPoint(PixelPoint point) const {
    // Half a cell is added to round to the nearer boundary: at a width of 8, x = 3 stays on the
    // column and x = 4 goes to the next. Rows are not rounded.
    return PositionAt(m_topLeft.Column() + (point.x + m_charWidth / 2) / m_charWidth,
                      m_topLeft.Line() + point.y / m_lineHeight);
}

PixelPoint ScanView::ToPoint(const CScanDocPos& position) const {
    return {(position.Column() - m_topLeft.Column()) * m_charWidth,
            (position.Line() - m_topLeft.Line()) * m_lineHeight};
}

bool ScanView::IsVisible(const CScanDocPos& position) const {
    const int row = position.Line() - m_topLeft.Line();
    const int cell = position.Column() - m_topLeft.Column();
    return row >= 0 && row < VisibleLines() - 1 && cell >= 0 && cell < VisibleColumns() - 1;
}

int ScanView::MaxTopLine() const {
    return std::max(m_document.GetLineCount() - VisibleLines() + 3, 1);
}

int ScanView::MaxLeftColumn() const {
    // Leaves the column behind a full line as the last whole one.
    return m_document.HasContent() ? std::max(kScanLineColumns + 3 - VisibleColumns(), 1) : 1;
}

void ScanView::ScrollTo(int leftColumn, int topLine) {
    const CScanDocPos before = m_topLeft;
    m_topLeft.Set(leftColumn, topLine);
    // Reports the difference between the stored positions, not the arguments. It is called even
    // for 0 and 0, since the scroll range may have changed.
    OnScrolled(m_topLeft.Column() - before.Column(), m_topLeft.Line() - before.Line());
}

// If a jump left the top at 95 with a limit of 78, scrolling down stays at 95 and scrolling up by
// 3 gives 92.
void ScanView::ScrollBy(int columns, int lines) {
    // A jump may have put the last page at the top, beyond the range; scrolling on must not throw the view back.
    ScrollTo(std::min(m_topLeft.Column() + columns, MaxLeftColumn()),
             std::min(m_topLeft.Line() + lines, std::max(MaxTopLine(), m_topLeft.Line())));
}

void ScanView::MakeVisible(const CScanDocPos& position) {
    ScrollTo(FirstCellShowing(position.Column(), m_topLeft.Column(), VisibleColumns() - 1),
             FirstCellShowing(position.Line(), m_topLeft.Line(), VisibleLines() - 1));
}

void ScanView::SetCaret(int column, int line) {
    m_caret.Set(column, line);
    OnCaretChanged();
}

void ScanView::MoveCaretIntoView() {
    const int left = m_topLeft.Column();
    const int top = m_topLeft.Line();
    // The last whole cell lies at the visible count minus 2 from the first; 0 keeps the clamp
    // valid in a tiny window.
    SetCaret(std::clamp(m_caret.Column(), left, left + std::max(VisibleColumns() - 2, 0)),
             std::clamp(m_caret.Line(), top, top + std::max(VisibleLines() - 2, 0)));
}

void ScanView::ToggleInsert() {
    m_insertMode = !m_insertMode;
    OnCaretChanged();
}

void ScanView::ShowPosition(int line, int column, int linesAbove, bool reload) {
    // Set first, because the scroll position below is computed from the caret.
    SetCaret(column, line);
    int top = m_topLeft.Line();
    if (linesAbove == kCentred) {
        top = m_caret.Line() - VisibleLines() / 2;
    } else if (linesAbove > 0 && linesAbove <= VisibleLines()) {
        top = m_caret.Line() - linesAbove;
    }
    const int cell = m_caret.Column() - m_topLeft.Column();
    const bool columnShown = cell >= 0 && cell < VisibleColumns() - 1;
    // A column out of sight is shown with one column to its left.
    ScrollTo(columnShown ? m_topLeft.Column() : m_caret.Column() - 1, top);
    Refresh(reload);
}

void ScanView::SetHighlight(const ScanHighlight& highlight, bool reload) {
    m_highlight = highlight;
    if (highlight.active) {
        ShowPosition(highlight.startLine, highlight.startColumn, kLinesAboveHighlight, reload);
    } else {
        Refresh(reload);
    }
}

void ScanView::SetLiveHighlight(const ScanHighlight& highlight) {
    // Leaves the caret, the scroll position and the document alone, so it is cheap enough for each
    // mouse move.
    m_highlight = highlight;
    Invalidate();
}

void ScanView::Refresh(bool reload) {
    if (reload) {
        m_document.ReloadLines();
    } else {
        m_document.UpdateAllViews();
    }
}

void ScanView::SetMarkMode(ScanMarkMode mode) {
    // Without this, asking for Standard again would make the marking start anew.
    if (mode == m_markMode && mode == ScanMarkMode::Standard) {
        return;
    }
    // Asking for Menge twice ends in Standard. The mode is stored before the marking is told, and
    // the prompt is fetched last, when the new marker exists.
    m_markMode = mode == m_markMode ? ScanMarkMode::Standard : mode;
    if (m_marking) {
        m_marking->OnMarkModeChanged(m_markMode);
    }
    Invalidate();
    ShowMarkerStatus();
}

void ScanView::ShowStatusText(std::string_view text, bool beep) {
    if (beep) {
        CurrentHost().Beep();
    }
    CurrentHost().ShowStatus(text);
}

chain ScanView::GetMarkerStatus() const {
    return m_marking ? m_marking->GetPrompt() : chain();
}

void ScanView::OnLineChanged(int line) {
    const int row = line - m_topLeft.Line();
    if (row >= 0 && row < VisibleLines()) {
        InvalidateRect({0, row * m_lineHeight, m_width, (row + 1) * m_lineHeight});
    }
}

void ScanView::OnLinesChanged() {
    // Both positions are set to their own values again so that the hooks run and a window can
    // adjust its scroll bars and caret.
    ScrollTo(m_topLeft.Column(), m_topLeft.Line());
    SetCaret(m_caret.Column(), m_caret.Line());
    Invalidate();
}

void ScanView::OnFormatChanged() {
    if (m_marking) {
        m_marking->OnFormatChanged();
    }
    Invalidate();
}

void ScanView::OnContentsDeleted() {
    // The highlight refers to lines that are gone.
    m_highlight = {};
    ScrollTo(1, 1);
    SetCaret(1, 1);
    SetMarkMode(ScanMarkMode::Standard);
    // Still needed, because SetMarkMode returns early if the mode was Standard already.
    Invalidate();
}
