/*
 * Turns mouse movements into rectangles of text cells, both for new marks and for the edges of an
 * existing one. TrackNew or TrackHandle puts the state of a drag into m_drag, TrackTo moves the
 * edges that its handle names and updates caret, scrolling and display, and EndTrack clears the
 * state and hands out the result. The marked rectangle changes only through SetDocRect, so a
 * caller has to store an accepted result there.
 */
#include "workbench/markers/rect_marker.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "scanline/columns.h"

namespace {

using enum TrackerHit;

constexpr int kEdgeTolerance = 6;
// A hand that trembles during a click must not mark a column.
constexpr int kShortestDrag = 3;

// Which edge a handle moves in one direction.
enum class Edge { None, First, End };

Edge ColumnEdgeOf(TrackerHit hit) {
    if (hit == TopLeft || hit == BottomLeft || hit == Left) {
        return Edge::First;
    }
    return hit == TopRight || hit == BottomRight || hit == Right ? Edge::End : Edge::None;
}

Edge LineEdgeOf(TrackerHit hit) {
    if (hit == TopLeft || hit == TopRight || hit == Top) {
        return Edge::First;
    }
    return hit == BottomLeft || hit == BottomRight || hit == Bottom ? Edge::End : Edge::None;
}

// The table has the line edges as rows and the column edges as columns, both in the order of Edge,
// so a change to that order needs the table changed too.
TrackerHit HandleFor(Edge columnEdge, Edge lineEdge) {
    constexpr TrackerHit kHandles[3][3] = {
        {Inside, Left, Right}, {Top, TopLeft, TopRight}, {Bottom, BottomLeft, BottomRight}};
    return kHandles[static_cast<int>(lineEdge)][static_cast<int>(columnEdge)];
}

// An edge is near up to 6 pixels inside the box. Where both are near, the closer one wins and a
// tie goes to the end: from 100 to 108, pixel 103 takes the first edge and 104 the end.
Edge EdgeNear(int pixel, int first, int end) {
    if (std::min(pixel - first, end - pixel) > kEdgeTolerance) {
        return Edge::None;
    }
    return pixel - first < end - pixel ? Edge::First : Edge::End;
}

struct Span {
    int first;
    int end;
};

struct MovedEdge {
    int place;
    int scroll;  // -1 or 1 when the edge is held at a border of the view
};

// Moves one edge to the pointer, but no further than the opposite edge: with 5 to 10 and the
// pointer at 12, the first edge stops at 10 and the range is empty.
MovedEdge MoveEdge(Edge edge, int& first, int& end, Span pointer, Span visible) {
    const int wanted = edge == Edge::First ? std::min(pointer.first, end) : std::max(pointer.end, first);
    const int place = std::clamp(wanted, visible.first, visible.end);
    if (edge == Edge::First) {
        // The limit to the visible cells can push the place past the opposite edge, so that is
        // compared again: with the end at 10 and cells 20 to 100 visible, place is 20 but first
        // becomes 10.
        first = std::min(place, end);
    } else {
        end = std::max(place, first);
    }
    return {place, wanted <= visible.first ? -1 : wanted >= visible.end ? 1 : 0};
}

}  // namespace

CScanDocRect CScanRectMarker::Opened(CScanDocRect rect) const {
    if (m_shape == Shape::Columns) {
        rect.firstLine = rect.endLine = CScanDocRect::kUnbounded;
    } else if (m_shape == Shape::Lines) {
        rect.firstColumn = rect.endColumn = CScanDocRect::kUnbounded;
    }
    return rect;
}

void CScanRectMarker::SetDocRect(const CScanDocRect& rect) {
    m_marked = Opened(rect.IsEmpty() ? CScanDocRect{} : rect);
    m_marked.Normalize();
}

std::optional<PixelRect> CScanRectMarker::PixelsOf(const CScanDocRect& rect) const {
    ScanViewGeometry view = m_view.Geometry();
    if (!rect.IsVisible(view)) {
        return std::nullopt;
    }
    // Cut at the border, a rectangle would seem to end there. A margin keeps such edges out of sight and reach.
    constexpr int kMarginCells = 2;
    // Widening the area and moving the first cell back by the same margin keeps each cell at its
    // pixels: at 8 pixels a character, the left border moves by 16 and first column 11 becomes 9.
    const int x = kMarginCells * view.charWidth;
    const int y = kMarginCells * view.lineHeight;
    const PixelRect area = view.textArea;
    view.textArea = {area.left - x, area.top - y, area.right + x, area.bottom + y};
    view.firstColumn -= kMarginCells;
    view.firstLine -= kMarginCells;
    return rect.ToPixels(view);
}

TrackerHit CScanRectMarker::HitTest(PixelPoint point) const {
    const std::optional<PixelRect> box = GetPixels();
    if (!box || point.x < box->left - 1 || point.x > box->right || point.y < box->top - 1 || point.y > box->bottom) {
        return Nothing;
    }
    const bool hasLineEdges = m_shape == Shape::Box || m_shape == Shape::Lines;
    return HandleFor(m_shape != Shape::Lines ? EdgeNear(point.x, box->left, box->right) : Edge::None,
                     hasLineEdges ? EdgeNear(point.y, box->top, box->bottom) : Edge::None);
}

void CScanRectMarker::TrackNew(PixelPoint point) {
    const ScanViewGeometry view = m_view.Geometry();
    const int column = std::clamp(view.firstColumn + point.x / view.charWidth, 1, kScanLineColumns);
    const int line = m_view.FromPoint(point).Line();

    // Starts one line high but without width, so that only a move to the right gives it columns.
    CScanDocRect start{.firstLine = line, .endLine = line + 1, .firstColumn = column, .endColumn = column};
    if (m_shape == Shape::Lines) {
        start = Opened(start);
    }
    m_drag = Drag{.handle = m_shape == Shape::Box     ? BottomRight
                            : m_shape == Shape::Lines ? Bottom
                                                      : Right,
                  .rect = start,
                  .start = point,
                  .grip = {0, 1},  // the line under the pointer belongs to the rectangle
                  .isNew = true,
                  .confined = m_shape == Shape::Columns && m_marked.Contains(column, line)};
}

void CScanRectMarker::TrackHandle(PixelPoint point) {
    const TrackerHit handle = HitTest(point);
    const PixelRect box = GetPixels().value_or(PixelRect{});
    // From the middle of the outer line, an edge jumps to the next line when the pointer is half way there.
    const int halfLine = m_view.Geometry().lineHeight / 2;
    const int x = ColumnEdgeOf(handle) == Edge::First ? box.left : box.right;
    const int y = LineEdgeOf(handle) == Edge::First ? box.top + halfLine : box.bottom - halfLine;
    // The grip keeps the distance between pointer and edge, so that an edge grabbed a few pixels
    // off does not jump.
    m_drag = Drag{.handle = handle, .rect = m_marked, .start = point, .grip = {x - point.x, y - point.y}};
}

void CScanRectMarker::TrackTo(PixelPoint point) {
    if (!m_drag) {
        return;
    }
    Drag& drag = *m_drag;
    // Once set, this stays set, so a drag may return to its start. The distances add up: 1 pixel
    // across and 2 down are enough.
    drag.moved |= std::abs(point.x - drag.start.x) + std::abs(point.y - drag.start.y) >= kShortestDrag;
    if (!drag.moved) {
        return;
    }
    const ScanViewGeometry view = m_view.Geometry();
    const int x = point.x + drag.grip.x;
    const int y = point.y + drag.grip.y;
    CScanDocRect pointer;
    pointer.FromPixels({x, y, x, y}, view);
    // Above the text, the lower edge aims at the first visible line. MoveEdge takes that as held
    // at the upper border and scrolls up, unless the rectangle begins further down.
    if (y <= 0) {
        pointer.endLine = view.firstLine;
    }
    if (drag.confined) {
        pointer.endColumn = std::min(pointer.endColumn, m_marked.endColumn);
    }

    CScanDocRect& rect = drag.rect;
    // A direction in which no edge moves keeps the caret's place and does not scroll.
    MovedEdge column{m_view.Caret().Column(), 0};
    MovedEdge line{m_view.Caret().Line(), 0};
    if (const Edge edge = ColumnEdgeOf(drag.handle); edge != Edge::None) {
        column = MoveEdge(edge, rect.firstColumn, rect.endColumn, {pointer.firstColumn, pointer.endColumn},
                          {view.firstColumn, view.firstColumn + m_view.VisibleColumns()});
    }
    if (const Edge edge = LineEdgeOf(drag.handle); edge != Edge::None) {
        line = MoveEdge(edge, rect.firstLine, rect.endLine, {pointer.firstLine, pointer.endLine},
                        {view.firstLine, view.firstLine + m_view.VisibleLines()});
    }
    m_view.SetCaret(column.place, line.place);
    if (column.scroll != 0 || line.scroll != 0) {
        m_view.ScrollBy(column.scroll, line.scroll);
    }

    if (drag.isNew) {
        // The highlight includes its last line and column, while the rectangle ends before its end
        // values.
        m_view.SetLiveHighlight({.active = !rect.IsEmpty(),
                                 .startLine = rect.firstLine,
                                 .startColumn = rect.firstColumn,
                                 .endLine = rect.endLine - 1,
                                 .endColumn = rect.endColumn - 1});
    } else {
        m_view.Invalidate();
    }
}

std::optional<CScanDocRect> CScanRectMarker::EndTrack() {
    // The drag is over before the view is told to redraw, so GetRubberBand has no frame left to
    // give.
    const std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    if (!drag || !drag->moved) {
        return std::nullopt;
    }
    if (drag->isNew) {
        m_view.SetLiveHighlight({});
    } else {
        m_view.Invalidate();
    }
    // An edge dragged onto the opposite one gives an empty rectangle, not nothing; the text
    // markers delete their mark on it.
    return drag->isNew || drag->rect != m_marked ? std::optional(drag->rect) : std::nullopt;
}

std::optional<PixelRect> CScanRectMarker::GetRubberBand() const {
    return m_drag && m_drag->moved && !m_drag->confined ? PixelsOf(Opened(m_drag->rect)) : std::nullopt;
}
