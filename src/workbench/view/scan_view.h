// The text view without its window: the visible range, the caret, the highlight and the marking mode.
#pragma once

#include <string_view>

#include "base/texts/texts.h"
#include "scanline/doc_position.h"
#include "workbench/document/doc_observer.h"
#include "workbench/view/mark_mode.h"

class CScanDoc;

// Both ends are included, and the columns hold for every line. A negative column stands for the edge of the line.
struct ScanHighlight {
    bool active = false;
    int startLine = 0;
    int startColumn = -1;
    int endLine = 0;
    int endColumn = -1;

    bool operator==(const ScanHighlight&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Works on its own, with cells of 8 by 16 pixels in an area of 800 by 400; a window overrides the protected hooks.
// Pixels count from the corner of the text area, which does not include the ruler.
class ScanView : protected ScanDocObserver {
public:
    // For ShowPosition.
    static constexpr int kCentred = 0;

    explicit ScanView(CScanDoc& document);
    virtual ~ScanView();
    ScanView(const ScanView&) = delete;
    ScanView& operator=(const ScanView&) = delete;

    CScanDoc& Document() const { return m_document; }

    // ---- Geometry. The visible lines and columns include the last, partly shown ones. ----

    void SetLayout(int width, int height, int charWidth, int lineHeight);
    ScanViewGeometry Geometry() const;
    const CScanDocPos& TopLeft() const { return m_topLeft; }
    int VisibleLines() const { return (m_height - 1) / m_lineHeight + 1; }
    int VisibleColumns() const { return (m_width - 1) / m_charWidth + 1; }
    // The visible rows down to the blank line behind the last.
    int LinesToDraw() const;

    CScanDocPos PositionAt(int column, int line) const;
    // The nearer character boundary.
    CScanDocPos FromPoint(PixelPoint point) const;
    PixelPoint ToPoint(const CScanDocPos& position) const;
    // The last row and column do not count.
    bool IsVisible(const CScanDocPos& position) const;

    // ---- Scrolling. None of it moves the caret. ----

    // The range of the scroll bars.
    int MaxTopLine() const;
    int MaxLeftColumn() const;
    void ScrollTo(int leftColumn, int topLine);
    // Within the range of the scroll bars.
    void ScrollBy(int columns, int lines);
    // As little as needed.
    void MakeVisible(const CScanDocPos& position);

    // ---- The caret ----

    const CScanDocPos& Caret() const { return m_caret; }
    // Does not scroll.
    void SetCaret(int column, int line);
    // After the user has scrolled away from it.
    void MoveCaretIntoView();
    bool IsInsertMode() const { return m_insertMode; }
    void ToggleInsert();

    // Puts the caret there, with that many lines above it or kCentred. `reload` reads the document's lines anew.
    void ShowPosition(int line, int column, int linesAbove, bool reload);

    // ---- The highlight ----

    const ScanHighlight& Highlight() const { return m_highlight; }
    // Scrolls to an active one and puts the caret at its start.
    void SetHighlight(const ScanHighlight& highlight, bool reload);
    // Only repaints: for the rectangle that follows a drag.
    void SetLiveHighlight(const ScanHighlight& highlight);

    // ---- Marking ----

    // Null for none. The view does not own it.
    void SetMarking(ScanMarking* marking) { m_marking = marking; }
    ScanMarkMode GetMarkMode() const { return m_markMode; }
    // Asking for the current mode returns to plain editing.
    void SetMarkMode(ScanMarkMode mode);

    // ---- The message pane. A text stays until the next. ----

    void ShowStatusText(std::string_view text, bool beep);
    void ShowStatusMessage(TextId text, bool beep) { ShowStatusText(VunResText(text), beep); }
    void ShowMarkerStatus() { ShowStatusText(GetMarkerStatus(), false); }
    void ClearStatus() { ShowStatusText({}, false); }
    chain GetMarkerStatus() const;

    // ---- Repainting ----

    void Invalidate() { InvalidateRect(Geometry().textArea); }
    virtual void InvalidateRect(const PixelRect& /*pixels*/) {}

protected:
    // The top-left position has moved by that much, or only the range of the scroll bars has changed.
    virtual void OnScrolled(int /*columns*/, int /*lines*/) {}
    // Its place or its shape.
    virtual void OnCaretChanged() {}

    void OnLineChanged(int line) override;
    void OnLinesChanged() override;
    void OnFormatChanged() override;
    void OnContentsDeleted() override;

private:
    void Refresh(bool reload);

    CScanDoc& m_document;
    ScanMarking* m_marking = nullptr;
    ScanMarkMode m_markMode = ScanMarkMode::Standard;
    CScanDocPos m_topLeft;
    CScanDocPos m_caret;
    bool m_insertMode = true;
    ScanHighlight m_highlight;
    int m_width = 800;
    int m_height = 400;
    int m_charWidth = 8;
    int m_lineHeight = 16;
};
