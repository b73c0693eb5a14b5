/*
 * Fills rows from the bottom left upwards, in the order of subWindowList.
 */
#include "framework/ui/companion/mdi_icons.h"

#include <QMdiSubWindow>

void ArrangeMinimizedWindows(QMdiArea& area) {
    const QSize room = area.viewport()->size();
    QPoint next(0, room.height());
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (window->isMinimized()) {
            // A window at the left edge stays in its row even when it is wider than the area.
            if (next.x() > 0 && next.x() + window->width() > room.width()) {
                next = {0, next.y() - window->height()};
            }
            window->move(next.x(), next.y() - window->height());
            next.rx() += window->width();
        }
    }
}
