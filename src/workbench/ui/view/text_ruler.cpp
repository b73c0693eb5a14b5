/*
 * Paints a column ruler that follows the horizontal scrolling of the text view. Each paint takes
 * the first column and the cell width afresh from the view's geometry, so the ruler stores no
 * scroll position; it has to be repainted when the view scrolls.
 */
#include "workbench/ui/view/text_ruler.h"

#include <QPainter>

#include "workbench/view/scan_view.h"

namespace {

constexpr int kFontPixels = 10;
constexpr float kTickOpacity = 0.45F;

// At a height of 20, column 10 starts at 0, column 5 at 10 and column 3 at 13.
int TickTop(int column, int height) {
    if (column % 10 == 0) {
        return 0;
    }
    return column % 5 == 0 ? height / 2 : height * 2 / 3;
}

}  // namespace

CScanTextRuler::CScanTextRuler(const ScanView& view, int textLeft, QWidget* parent)
    : QWidget(parent), m_view(view), m_textLeft(textLeft) {
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
}

void CScanTextRuler::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    DrawRuler(painter);
}

void CScanTextRuler::DrawRuler(QPainter& painter) const {
    const ScanViewGeometry geometry = m_view.Geometry();
    QColor tickColor = palette().color(QPalette::ButtonText);
    painter.setPen(tickColor);
    // The pen already holds the opaque colour, so only the ticks are translucent, not the numbers.
    tickColor.setAlphaF(kTickOpacity);

    const int bottom = height() - 1;
    painter.fillRect(0, bottom, width(), 1, tickColor);
    // The loop ends only because the view keeps charWidth at 1 or more.
    for (int column = geometry.firstColumn, x = m_textLeft - 1; x <= width(); ++column, x += geometry.charWidth) {
        const int top = TickTop(column, height());
        painter.fillRect(x, top, 1, bottom - top, tickColor);
        if (column % 10 == 0 || column == 1) {
            painter.drawText(x + 2, fontMetrics().ascent(), QString::number(column));
        }
    }
}
