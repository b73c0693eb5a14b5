// Trackers: rectangles of text cells that the user draws with the mouse and adjusts at their edges.
#pragma once

#include <optional>

#include "scanline/doc_position.h"
#include "workbench/view/scan_view.h"

enum class TrackerHit {
    Nothing = -1,
    TopLeft = 0,
    TopRight = 1,
    BottomRight = 2,
    BottomLeft = 3,
    Top = 4,
    Right = 5,
    Bottom = 6,
    Left = 7,
    Inside = 8,
};

// A drag snaps to whole cells, scrolls the view at its borders and takes the caret along. Edges never cross.
class CScanRectMarker {
public:
    enum class Shape {
        Box,
        LineBox,  // on one line
        Columns,  // over all lines
        Lines,    // over all columns
    };

    CScanRectMarker(ScanView& view, Shape shape) : m_view(view), m_shape(shape) {}

    Shape GetShape() const { return m_shape; }
    const CScanDocRect& GetDocRect() const { return m_marked; }
    // Opens the direction in which the shape has no bounds.
    void SetDocRect(const CScanDocRect& rect);
    bool IsEmpty() const { return m_marked.IsEmpty(); }

    // Nothing while it is out of sight. An edge that is scrolled away lies outside the text area.
    std::optional<PixelRect> GetPixels() const { return PixelsOf(m_marked); }
    TrackerHit HitTest(PixelPoint point) const;

    // ---- A drag: one of the first two, any number of moves, and the end. The marked rectangle stays as it is. ----

    // Grows to the right and downwards. Begun inside a range of columns, it cannot leave that.
    void TrackNew(PixelPoint point);
    // The edge or corner under the point.
    void TrackHandle(PixelPoint point);
    void TrackTo(PixelPoint point);
    // Nothing after a mere click, or when an edge is back where it was.
    std::optional<CScanDocRect> EndTrack();

    // The frame that follows the drag, if there is one to show.
    std::optional<PixelRect> GetRubberBand() const;

private:
    struct Drag {
        TrackerHit handle;
        CScanDocRect rect;
        PixelPoint start;
        PixelPoint grip;  // from the pointer to the edges that it moves
        bool isNew = false;
        bool confined = false;
        bool moved = false;
    };

    CScanDocRect Opened(CScanDocRect rect) const;
    std::optional<PixelRect> PixelsOf(const CScanDocRect& rect) const;

    ScanView& m_view;
    Shape m_shape;
    CScanDocRect m_marked;
    std::optional<Drag> m_drag;
};
