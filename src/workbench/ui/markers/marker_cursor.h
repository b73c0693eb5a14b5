// The mouse cursor of a marker: a felt pen in the colours of its mark.
#pragma once

#include <QColor>
#include <QCursor>

#include "workbench/markers/color_table.h"

inline QColor ToQColor(ScanColor color) {
    return {color.red, color.green, color.blue};
}

// `scale` is the device pixel ratio of the window.
QCursor CreateMarkerCursor(const ScanColorTable& colors, ScanMarkCode code, qreal scale);
