/*
 * Paints a slanted pen with its tip on the hot spot, the body in the mark's back colour and a band
 * in its text colour.
 */
#include "workbench/ui/markers/marker_cursor.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
constexpr QPoint kHotSpot(2, 30);

}  // namespace

QCursor CreateMarkerCursor(const ScanColorTable& colors, ScanMarkCode code, qreal scale) {
    const QColor ink = ToQColor(colors.GetBackColor(code));
    const QColor text = ToQColor(colors.GetTextColor(code));

    // At scale 1.5 the pixmap has 48 x 48 pixels, but drawing still counts in 32 units.
    QPixmap picture(QSize(kSize, kSize) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);

    // The pen is drawn lying along the x axis, with its tip in the origin.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kHotSpot);
    painter.rotate(-45);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({{0, 0}, {9, -4}, {30, -4}, {30, 4}, {9, 4}}));
    // Black would merge with the outline, so the band turns white.
    painter.setBrush(text == Qt::black ? QColor(Qt::white) : text);
    painter.drawRect(QRectF(9, -4, 7, 8));
    painter.end();

    return QCursor(picture, kHotSpot.x(), kHotSpot.y());
}
