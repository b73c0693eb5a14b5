#include "framework/ui/icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QSvgRenderer>
#include <map>
#include <span>
#include <tuple>

#include "framework/ui/qt_text.h"

namespace {

// Qt's own SVG engine knows no "currentColor" of the desktop.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QByteArray svg, const QColor& color, QString badge)
        : m_svg(std::move(svg)), m_color(color), m_badge(std::move(badge)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(m_svg, m_color, m_badge); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {128, 128}};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(rect.width(), rect.height());
        QRect square(0, 0, side, side);
        square.moveCenter(rect.center());
        painter->drawPixmap(square, pixmap(square.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        const QColor color = m_color.isValid() ? m_color : QApplication::palette().color(QPalette::WindowText);
        const bool disabled = mode == QIcon::Disabled;
        QPixmap& cached = m_pixmaps[{side, disabled, color.rgb()}];
        if (cached.isNull() && side > 0) {
            const QImage& drawn = Drawn(side, color);
            cached = QPixmap::fromImage(disabled ? Greyed(drawn) : drawn);
        }
        return cached;
    }

private:
    // A command's button shows both modes, one after the other, from one drawing.
    const QImage& Drawn(int side, const QColor& color) {
        QImage& drawn = m_drawings[{side, color.rgb()}];
        if (drawn.isNull()) {
            drawn = Render(side, color);
        }
        return drawn;
    }

    QImage Render(int side, const QColor& color) const {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            QSvgRenderer(QByteArray(m_svg).replace("currentColor", color.name().toLatin1())).render(&painter);
            if (!m_badge.isEmpty()) {
                PaintBadge(painter, side);
            }
        }
        return image;
    }

    static QImage Greyed(QImage image) {
        for (int y = 0; y < image.height(); ++y) {
            for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
                pixel = qRgba(qGray(pixel), qGray(pixel), qGray(pixel), qAlpha(pixel) * 2 / 5);
            }
        }
        return image;
    }

    // Dark letters on a light halo, readable on any toolbar.
    void PaintBadge(QPainter& painter, int side) const {
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(std::max(side * 9 / 24, 6));
        QPainterPath path;
        path.addText(side / 24.0, font.pixelSize() * 0.9, font, m_badge);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(QColor(255, 255, 255, 220), std::max(side / 12.0, 1.5)));
        painter.fillPath(path, QColor(0x22, 0x22, 0x22));
    }

    QByteArray m_svg;
    QColor m_color;
    QString m_badge;
    std::map<std::pair<int, QRgb>, QImage> m_drawings;
    std::map<std::tuple<int, bool, QRgb>, QPixmap> m_pixmaps;
};

}  // namespace

QIcon VunIcon(std::string_view name, const QColor& color, const QString& badge) {
    QFile file(":/icons/" + ToQString(name) + ".svg");
    return file.open(QIODevice::ReadOnly) ? QIcon(new SvgIconEngine(file.readAll(), color, badge)) : QIcon();
}
