// The tool behind a marking mode. The user drags over a typical example, and the marker learns from it.
#pragma once

#include <optional>
#include <vector>

#include "scanline/form_record.h"
#include "scanline/line_record.h"
#include "workbench/markers/rect_marker.h"

// The base class runs the drag; its subclasses say what a rectangle means.
class CScanMarker {
public:
    virtual ~CScanMarker() = default;
    CScanMarker(const CScanMarker&) = delete;
    CScanMarker& operator=(const CScanMarker&) = delete;

    // Gives the marker its colours.
    ScanMarkCode GetMarkCode() const { return m_code; }
    const std::vector<CScanRectMarker>& Trackers() const { return m_trackers; }
    virtual chain GetPrompt() const { return {}; }

    // Takes up what the format or the visible lines hold already.
    virtual void OnActivate() { LoadFromFormat(); }
    virtual void OnFormatChanged() { LoadFromFormat(); }

    TrackerHit HitTest(PixelPoint point) const;
    void OnLButtonDown(PixelPoint point);
    void OnMouseMove(PixelPoint point);
    void OnLButtonUp(PixelPoint point);
    void OnLButtonDblClk(PixelPoint point) { OnDoubleClickAt(m_view.FromPoint(point)); }
    bool IsDragging() const { return m_dragged != nullptr; }
    void CancelDrag();

protected:
    enum class Drawing {
        Once,          // afterwards only the edges move
        OnceOrInside,  // a drag inside the rectangle gives a further example and leaves the rectangle as it is
        AnyNumberOfTimes,
    };

    CScanMarker(ScanView& view, ScanMarkCode code) : m_view(view), m_code(code) {}
    CScanMarker(ScanView& view, ScanMarkCode code, CScanRectMarker::Shape shape, Drawing drawing, int trackers = 1);

    virtual void LoadFromFormat() {}
    // Judges a newly drawn rectangle, and may change it.
    virtual bool AcceptRect(CScanDocRect& /*rect*/) { return true; }
    // An edge dragged onto the opposite one leaves an empty rectangle, which drops the range.
    virtual bool MayDropRange() const { return true; }
    // The tracker holds what was accepted, or one of its edges has moved. The format is applied anew afterwards.
    virtual void Commit() {}
    // A click on a mark for which this is true selects that mark instead of starting a rectangle.
    virtual bool IsOwnCode(ScanMarkCode /*code*/) const { return false; }
    virtual void SelectRegionAt(const CScanDocPos& /*position*/) {}
    virtual void OnDoubleClickAt(const CScanDocPos& /*position*/) {}

    bool SelectIfOwnAt(const CScanDocPos& position);
    void SelectFirstVisibleMark();
    void Select(const CScanDocRect& rect);
    // Beeps and shows the text in the message pane. Always false.
    bool Refuse(TextId message);

    ScanView& View() const { return m_view; }
    CScanDoc& Document() const { return m_view.Document(); }
    CScanRectMarker& Tracker(int index = 0) { return m_trackers[index]; }
    const CScanRectMarker& Tracker(int index = 0) const { return m_trackers[index]; }
    const ScanFormRecord& Form() const;
    // Counts the format as modified.
    ScanFormRecord& FormToChange() const;

    // A blank line outside the document.
    const ScanLineRecord& Line(int line) const;
    // The rectangle's part of its first line, with blanks where a mark is above the ceiling.
    chain MaskedText(const CScanDocRect& rect, ScanMarkCode ceiling, bool trim) const;
    // The word that the position stands in or directly behind.
    ColumnRange WordAt(const CScanDocPos& position) const;

    static ColumnRange ColumnsOf(const CScanDocRect& rect) { return {rect.firstColumn, rect.endColumn - 1}; }
    static CScanDocRect RectOf(ColumnRange columns, int line);

private:
    CScanRectMarker* GetFreeTracker();

    ScanView& m_view;
    ScanMarkCode m_code;
    Drawing m_drawing = Drawing::Once;
    std::vector<CScanRectMarker> m_trackers;
    CScanRectMarker* m_dragged = nullptr;
    TrackerHit m_draggedFrom = TrackerHit::Nothing;
};

// Plain editing: the mouse only places the caret.
class CScanMarkStd final : public CScanMarker {
public:
    explicit CScanMarkStd(ScanView& view) : CScanMarker(view, ScanMarkCode::None) {}
};
