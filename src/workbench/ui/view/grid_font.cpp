/*
 * Draws text by putting one glyph per byte at whole multiples of the cell width. The constructor
 * looks up the glyphs of all 256 byte values once and Draw only reads that table, so another font
 * needs a new GridFont.
 */
#include "workbench/ui/view/grid_font.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

#include "platform/os/code_page.h"

namespace {

constexpr char16_t kSoftHyphen = 0xAD;

QChar ShownAs(char ansi) {
    const QChar character(AnsiToUnicode(ansi));
    if (character == kSoftHyphen) {
        return u'-';
    }
    return character.isPrint() ? character : u' ';
}

}  // namespace

GridFont::GridFont(const QFont& font) : m_font(font), m_rawFont(QRawFont::fromFont(font)) {
    const QFontMetricsF metrics(font);
    m_charWidth = std::max(qRound(metrics.horizontalAdvance(u'0')), 1);
    m_baseline = qCeil(metrics.ascent());
    // The parts above and below the baseline are rounded up separately: ascent 11.2 and descent
    // 3.1 without leading give 12 + 4 = 16. The minimum of 1 matters because the view divides by
    // this height.
    m_lineHeight = std::max(m_baseline + qCeil(metrics.descent() + std::max(metrics.leading(), 0.0)), 1);
    for (std::size_t byte = 0; byte < m_glyphs.size(); ++byte) {
        m_glyphs[byte] = m_rawFont.glyphIndexesForString(ShownAs(static_cast<char>(byte))).value(0);
    }
}

void GridFont::Draw(QPainter& painter, QPoint corner, std::string_view text) const {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            // Where char is signed, byte 0xE4 would be -28 without the cast.
            glyphs << m_glyphs[static_cast<unsigned char>(text[i])];
            positions << QPoint(static_cast<int>(i) * m_charWidth, m_baseline);
        }
    }
    if (glyphs.isEmpty()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(corner, run);
}
