// Marking in the text view's window: the colours, the trackers' frames, the mouse and its cursor.
#pragma once

#include <QCursor>

#include "workbench/markers/color_table.h"
#include "workbench/markers/view_markers.h"
#include "workbench/ui/view/view_layer.h"

class CScanTextView;

// Attached to the view for as long as it lives.
class MarkerLayer final : public ScanViewMarkers, public ScanViewLayer {
public:
    MarkerLayer(CScanTextView& view, const ScanColorTable& colors, ScanEntryDialogs dialogs);
    ~MarkerLayer() override;

    void OnColorsChanged();
    void OnMarkModeChanged(ScanMarkMode mode) override;

    QColor GetTextColor(ScanMarkCode code) const override;
    QColor GetBackColor(ScanMarkCode code) const override;
    void Draw(QPainter& painter) override;

    void OnMousePress(const QMouseEvent& event) override;
    void OnMouseDoubleClick(const QMouseEvent& event) override;
    void OnMouseMove(const QMouseEvent& event) override;
    void OnMouseRelease(const QMouseEvent& event) override;
    bool IsDragging() const override { return Current()->IsDragging(); }
    void CancelDrag() override { Current()->CancelDrag(); }

private:
    void MakeCursor();
    void UpdateCursor(TrackerHit hit);
    void DrawTracker(QPainter& painter, const CScanRectMarker& tracker) const;

    CScanTextView& m_window;
    const ScanColorTable& m_colors;
    QCursor m_cursor;
};
