/*
 * Turns mouse events into document rectangles and hands them to the virtual methods of the
 * subclass. Pressing the button picks a tracker or selects an existing mark, moving feeds the
 * tracker, and releasing runs AcceptRect, SetDocRect, Commit and OnFormatChanged in that order.
 * m_dragged is set only between press and release and points into m_trackers, so that vector must
 * not change its size during a drag.
 */
#include "workbench/markers/marker.h"

#include <algorithm>
#include <utility>

#include "workbench/document/scan_doc.h"

namespace {

auto FindHitTracker(auto& trackers, PixelPoint point) {
    return std::ranges::find_if(
        trackers, [point](const CScanRectMarker& tracker) { return tracker.HitTest(point) != TrackerHit::Nothing; });
}

}  // namespace

CScanMarker::CScanMarker(ScanView& view, ScanMarkCode code, CScanRectMarker::Shape shape, Drawing drawing, int trackers)
    : m_view(view), m_code(code), m_drawing(drawing), m_trackers(trackers, CScanRectMarker(view, shape)) {}

TrackerHit CScanMarker::HitTest(PixelPoint point) const {
    const auto tracker = FindHitTracker(m_trackers, point);
    return tracker == m_trackers.end() ? TrackerHit::Nothing : tracker->HitTest(point);
}

// With AnyNumberOfTimes the first tracker counts as free even when it holds a rectangle, which the
// new one then replaces. A marker without trackers gets null here, and so never starts a drag.
CScanRectMarker* CScanMarker::GetFreeTracker() {
    const auto free = std::ranges::find_if(m_trackers, [this](const CScanRectMarker& tracker) {
        return tracker.IsEmpty() || m_drawing == Drawing::AnyNumberOfTimes;
    });
    return free == m_trackers.end() ? nullptr : &*free;
}

void CScanMarker::OnLButtonDown(PixelPoint point) {
    // Ends a drag whose button release never arrived; otherwise its tracker would be left
    // tracking.
    CancelDrag();
    m_draggedFrom = HitTest(point);
    if (m_draggedFrom == TrackerHit::Nothing) {
        m_dragged = SelectIfOwnAt(m_view.FromPoint(point)) ? nullptr : GetFreeTracker();
    } else if (m_draggedFrom != TrackerHit::Inside || m_drawing == Drawing::OnceOrInside) {
        m_dragged = &*FindHitTracker(m_trackers, point);
    }
    if (!m_dragged) {
        return;
    }
    if (m_draggedFrom == TrackerHit::Nothing || m_draggedFrom == TrackerHit::Inside) {
        m_dragged->TrackNew(point);
    } else {
        m_dragged->TrackHandle(point);
    }
}

void CScanMarker::OnMouseMove(PixelPoint point) {
    if (m_dragged) {
        m_dragged->TrackTo(point);
    }
}

void CScanMarker::OnLButtonUp(PixelPoint point) {
    if (!m_dragged) {
        return;
    }
    m_dragged->TrackTo(point);
    // Cleared before anything else is called, so that IsDragging() is already false while the
    // format is applied.
    CScanRectMarker& tracker = *std::exchange(m_dragged, nullptr);
    std::optional<CScanDocRect> rect = tracker.EndTrack();
    const bool isNew = m_draggedFrom == TrackerHit::Nothing || m_draggedFrom == TrackerHit::Inside;
    // AcceptRect comes last and never sees an empty rectangle. It judges new drawings only: a
    // subclass that needs a check after an edge has moved must make it in Commit. On return here
    // the tracker keeps its former document rectangle.
    if (!rect || (rect->IsEmpty() && (isNew || !MayDropRange())) || (isNew && !AcceptRect(*rect))) {
        return;
    }
    if (m_draggedFrom != TrackerHit::Inside) {
        tracker.SetDocRect(*rect);
    }
    Commit();
    Document().OnFormatChanged();
    m_view.ShowMarkerStatus();
}

void CScanMarker::CancelDrag() {
    if (m_dragged) {
        std::exchange(m_dragged, nullptr)->EndTrack();
    }
}

bool CScanMarker::SelectIfOwnAt(const CScanDocPos& position) {
    if (!IsOwnCode(Line(position.Line()).GetMark(position.Column()))) {
        return false;
    }
    SelectRegionAt(position);
    return true;
}

void CScanMarker::SelectFirstVisibleMark() {
    const CScanDocPos& corner = m_view.TopLeft();
    const int endLine = std::min(corner.Line() + m_view.VisibleLines(), Document().GetLineCount() + 1);
    const int endColumn = std::min(corner.Column() + m_view.VisibleColumns(), kScanLineColumns + 1);
    for (int line = corner.Line(); line < endLine; ++line) {
        for (int column = corner.Column(); column < endColumn; ++column) {
            if (SelectIfOwnAt(m_view.PositionAt(column, line))) {
                return;
            }
        }
    }
}

void CScanMarker::Select(const CScanDocRect& rect) {
    Tracker().SetDocRect(rect);
    m_view.Invalidate();
}

bool CScanMarker::Refuse(TextId message) {
    m_view.ShowStatusMessage(message, true);
    return false;
}

const ScanFormRecord& CScanMarker::Form() const {
    return Document().Format().Record();
}

ScanFormRecord& CScanMarker::FormToChange() const {
    // Marks the format as modified before the caller has written anything, so ask for this only
    // when a change follows.
    Document().Format().SetModified();
    return Document().Format().Record();
}

const ScanLineRecord& CScanMarker::Line(int line) const {
    static const ScanLineRecord kBlank;
    const ScanLineRecord* record = Document().GetLine(line);
    return record ? *record : kBlank;
}

chain CScanMarker::MaskedText(const CScanDocRect& rect, ScanMarkCode ceiling, bool trim) const {
    return Line(rect.firstLine).GetTextMasked(ceiling, rect.firstColumn, rect.endColumn - 1, trim);
}

ColumnRange CScanMarker::WordAt(const CScanDocPos& position) const {
    const ScanLineRecord& line = Line(position.Line());
    const ColumnRange word = line.GetWordBounds(position.Column());
    // For a word in columns 5 to 9 and a position at 10, the second look at column 9 finds it.
    return word ? word : line.GetWordBounds(position.Column() - 1);
}

CScanDocRect CScanMarker::RectOf(ColumnRange columns, int line) {
    if (!columns) {
        return {};
    }
    return {.firstLine = line, .endLine = line + 1, .firstColumn = columns.first, .endColumn = columns.last + 1};
}
