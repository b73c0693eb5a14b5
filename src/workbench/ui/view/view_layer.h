// What marking adds to the text view's window: the colours, the drawing above the text and the mouse.
#pragma once

#include <QColor>

#include "scanline/mark_code.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

// Points are those of the view's viewport(), which is also where a layer sets its mouse cursor.
class ScanViewLayer {
public:
    virtual QColor GetTextColor(ScanMarkCode code) const = 0;
    virtual QColor GetBackColor(ScanMarkCode code) const = 0;
    virtual void Draw(QPainter& painter) = 0;

    // Any button. For the left one the view has moved its caret. No press arrives while a run is under way.
    virtual void OnMousePress(const QMouseEvent& event) = 0;
    virtual void OnMouseDoubleClick(const QMouseEvent& event) = 0;
    // With or without a button.
    virtual void OnMouseMove(const QMouseEvent& event) = 0;
    virtual void OnMouseRelease(const QMouseEvent& event) = 0;

    // During a drag the view neither edits nor opens its context menu; Esc, the right button and a loss of the focus
    // cancel it.
    virtual bool IsDragging() const = 0;
    virtual void CancelDrag() = 0;

protected:
    ~ScanViewLayer() = default;
};
