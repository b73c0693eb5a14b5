// A font of fixed pitch that puts every character exactly into its cell.
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <string_view>

class QPainter;

// Laid-out text would drift off the grid: advances are fractions of a pixel, and some characters have none.
class GridFont {
public:
    explicit GridFont(const QFont& font);

    const QFont& Font() const { return m_font; }
    int CharWidth() const { return m_charWidth; }
    int LineHeight() const { return m_lineHeight; }

    // In the colour of the pen. `corner` is the top left of the first cell.
    void Draw(QPainter& painter, QPoint corner, std::string_view text) const;

private:
    QFont m_font;
    QRawFont m_rawFont;
    std::array<quint32, 256> m_glyphs{};
    int m_charWidth;
    int m_lineHeight;
    int m_baseline;
};
