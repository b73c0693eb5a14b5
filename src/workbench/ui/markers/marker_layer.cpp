/*
 * Joins the marker logic of ScanViewMarkers to the window of the text view. Mouse events become
 * pixel points for the current marker, and its trackers are drawn back over the text. The cursor
 * has two sources: the picture kept in m_cursor for the mode, and a resize shape while the mouse
 * is over the edge of a tracker.
 */
#include "workbench/ui/markers/marker_layer.h"

#include <QMouseEvent>
#include <QPainter>

#include "workbench/ui/markers/marker_cursor.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

constexpr int kEdgeLineWidth = 2;

PixelPoint PointOf(const QMouseEvent& event) {
    return {event.pos().x(), event.pos().y()};
}

// Right and bottom are exclusive: left 10 and right 50 give a width of 40.
QRect ToQRect(const PixelRect& pixels) {
    return {pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top};
}

// One pixel wide, just outside. Filled strips stay sharp at any scale, where a pen would straddle two pixels.
void DrawFrame(QPainter& painter, const QRect& inner, const QBrush& brush) {
    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    // Taking the inner rectangle out of the outer one leaves just the strips of the border.
    for (const QRect& strip : QRegion(outer) - inner) {
        painter.fillRect(strip, brush);
    }
}

std::optional<Qt::CursorShape> ResizeCursorOf(TrackerHit hit) {
    using enum TrackerHit;
    switch (hit) {
        case TopLeft:
        case BottomRight: return Qt::SizeFDiagCursor;
        case TopRight:
        case BottomLeft: return Qt::SizeBDiagCursor;
        case Top:
        case Bottom: return Qt::SizeVerCursor;
        case Left:
        case Right: return Qt::SizeHorCursor;
        // No value means that the marker's own cursor stays.
        default: return std::nullopt;
    }
}

}  // namespace

MarkerLayer::MarkerLayer(CScanTextView& view, const ScanColorTable& colors, ScanEntryDialogs dialogs)
    : ScanViewMarkers(view, std::move(dialogs)), m_window(view), m_colors(colors) {
    m_window.SetLayer(this);
    // Without tracking, Qt reports moves only while a button is down, and the resize cursors could
    // not follow a hovering mouse.
    m_window.viewport()->setMouseTracking(true);
    MakeCursor();
}

MarkerLayer::~MarkerLayer() {
    // The view holds a bare pointer to the layer, so it must still exist here to let go of it.
    m_window.SetLayer(nullptr);
}

void MarkerLayer::OnColorsChanged() {
    MakeCursor();
    m_window.Invalidate();
}

void MarkerLayer::OnMarkModeChanged(ScanMarkMode mode) {
    // The base class goes first, as MakeCursor then asks Current() for the code.
    ScanViewMarkers::OnMarkModeChanged(mode);
    MakeCursor();
}

void MarkerLayer::MakeCursor() {
    const ScanMarkCode code = Current()->GetMarkCode();
    m_cursor = code == ScanMarkCode::None ? QCursor(Qt::IBeamCursor)
                                          : CreateMarkerCursor(m_colors, code, m_window.devicePixelRatioF());
    // Puts the new cursor up at once, without waiting for a mouse move.
    UpdateCursor(TrackerHit::Nothing);
}

void MarkerLayer::UpdateCursor(TrackerHit hit) {
    const std::optional<Qt::CursorShape> resize = ResizeCursorOf(hit);
    m_window.viewport()->setCursor(resize ? QCursor(*resize) : m_cursor);
}

QColor MarkerLayer::GetTextColor(ScanMarkCode code) const {
    return ToQColor(m_colors.GetTextColor(code));
}

QColor MarkerLayer::GetBackColor(ScanMarkCode code) const {
    return ToQColor(m_colors.GetBackColor(code));
}

void MarkerLayer::Draw(QPainter& painter) {
    for (const CScanRectMarker& tracker : Current()->Trackers()) {
        DrawTracker(painter, tracker);
    }
}

void MarkerLayer::DrawTracker(QPainter& painter, const CScanRectMarker& tracker) const {
    if (const std::optional<PixelRect> pixels = tracker.GetPixels()) {
        const QRect box = ToQRect(*pixels);
        if (tracker.GetShape() == CScanRectMarker::Shape::Columns) {
            const QColor color = GetBackColor(Current()->GetMarkCode());
            // Each line straddles its boundary: left 100 and right 200 colour the pixels 99 to 100
            // and 199 to 200. The frame is widened by one on both sides to lie outside them, at 98
            // and 201.
            for (const int x : {pixels->left - kEdgeLineWidth / 2, pixels->right - kEdgeLineWidth / 2}) {
                painter.fillRect(x, box.top(), kEdgeLineWidth, box.height(), color);
            }
            DrawFrame(painter, box.adjusted(-1, 0, 1, 0), GetTextColor(ScanMarkCode::None));
        } else {
            DrawFrame(painter, box, GetTextColor(ScanMarkCode::None));
        }
    }
    if (const std::optional<PixelRect> band = tracker.GetRubberBand()) {
        // Difference with white inverts what lies below, so the band shows on any colour. The mode
        // is set back because the next tracker uses the same painter.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        DrawFrame(painter, ToQRect(*band), QBrush(Qt::white, Qt::Dense4Pattern));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void MarkerLayer::OnMousePress(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        Current()->OnLButtonDown(PointOf(event));
    }
}

void MarkerLayer::OnMouseDoubleClick(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        Current()->OnLButtonDblClk(PointOf(event));
    }
}

void MarkerLayer::OnMouseMove(const QMouseEvent& event) {
    // During a drag the cursor is left alone; the hit test is for hovering only.
    if (IsDragging()) {
        Current()->OnMouseMove(PointOf(event));
    } else {
        UpdateCursor(Current()->HitTest(PointOf(event)));
    }
}

void MarkerLayer::OnMouseRelease(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        Current()->OnLButtonUp(PointOf(event));
    }
}
