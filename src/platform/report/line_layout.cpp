#include "platform/report/line_layout.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Qt's fixed point: 64ths of a unit, cut toward zero where a length is taken from a real.
std::int32_t Fixed(double value) {
    return static_cast<std::int32_t>(value * 64);
}

// Characters that Qt's layout treats apart from their glyphs: controls, the soft hyphen, breaks and invisible marks.
bool IsPlain(char16_t c) {
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xAD && !(c >= 0x2000 && c <= 0x200F) &&
           !(c >= 0x2028 && c <= 0x202F) && !(c >= 0x2060 && c <= 0x206F) && !(c >= 0xD800 && c <= 0xDFFF) &&
           c != 0xFEFF;
}

}  // namespace

LineLayouter::LineLayouter(const QFont& font, QPaintDevice* device) {
    // What Qt's layout treats apart has no glyph here.
    for (char16_t c = 0; c < m_latin.size(); ++c) {
        if (!IsPlain(c)) {
            m_latin[c] = {.index = 0, .advance = 0};
        }
    }
    // The font and the line's metrics are those Qt takes for a line of a digit.
    QTextLayout probe(QStringLiteral("0"), font, device);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    if (!line.isValid()) {
        probe.endLayout();
        return;
    }
    line.setPosition(QPointF(0, 0));
    probe.endLayout();
    const QList<QGlyphRun> runs = probe.glyphRuns();
    if (runs.size() != 1 || runs.front().positions().size() != 1) {
        return;
    }
    m_font = runs.front().rawFont();
    m_ascent = Fixed(runs.front().positions().front().y());
    m_height = line.height();
}

const LineLayouter::Glyph& LineLayouter::GlyphOf(char16_t c) {
    Glyph& glyph = c < m_latin.size() ? m_latin[c] : m_others[c];
    if (glyph.advance < 0) {
        quint32 index = 0;
        int count = 1;
        const QChar character(c);
        if (!m_font.glyphIndexesForChars(&character, 1, &index, &count) || count != 1 || index > 0xFFFF) {
            index = 0;
        }
        QPointF advance;
        if (index != 0 && m_font.advancesForGlyphIndexes(&index, &advance, 1)) {
            glyph.advance = static_cast<std::int32_t>(std::lround(advance.x() * 64));
        } else {
            glyph.advance = 0;
        }
        glyph.index = static_cast<std::uint16_t>(index);
    }
    return glyph;
}

const LineGlyphs* LineLayouter::LayOut(const QString& text, double width, Align alignment, bool wrap) {
    if (!m_font.isValid()) {
        return nullptr;
    }
    LineGlyphs& laid = m_laid;
    if (laid.font != m_font) {
        laid.font = m_font;
    }
    laid.glyphs.clear();
    laid.places.clear();
    laid.lines.clear();
    laid.glyphs.reserve(static_cast<std::size_t>(text.size()));
    laid.places.reserve(static_cast<std::size_t>(text.size()));
    const std::int64_t room = Fixed(std::clamp(width, 0.0, 1e7));
    const std::int64_t margin = Fixed(m_font.pixelSize());
    std::vector<std::int32_t>& offsets = m_offsets;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf(QChar::LineSeparator, from);
        if (end < 0) {
            end = text.size();
        }
        offsets.clear();
        std::int64_t natural = 0;
        for (qsizetype at = from; at < end; ++at) {
            const char16_t c = text[at].unicode();
            const Glyph glyph = c < m_latin.size() && m_latin[c].advance >= 0 ? m_latin[c]
                                : c < m_latin.size() || IsPlain(c)            ? GlyphOf(c)
                                                                              : Glyph{};
            if (glyph.index == 0) {
                return nullptr;  // Qt's layout treats it apart, or another font stands in
            }
            laid.glyphs.push_back(glyph.index);
            offsets.push_back(static_cast<std::int32_t>(natural));
            natural += glyph.advance;
        }
        // Qt's layout leaves blanks at the end of a line out of its width, and breaks a line that reaches into the
        // last glyph's overhang: a line an em short of its width never breaks.
        if ((end > from && text[end - 1] == QLatin1Char(' ')) || (wrap && natural + margin > room)) {
            return nullptr;
        }
        const std::int64_t x = alignment == Align::Right    ? room - natural
                               : alignment == Align::Centre ? (room - natural) / 2
                                                            : 0;
        const double y = static_cast<double>(laid.lines.size()) * m_height;
        for (const std::int32_t offset : offsets) {
            laid.places.emplace_back(static_cast<double>(x + offset) / 64, y + static_cast<double>(m_ascent) / 64);
        }
        laid.lines.push_back({.y = y,
                              .height = m_height,
                              .naturalWidth = static_cast<double>(natural) / 64,
                              .end = static_cast<std::uint32_t>(laid.glyphs.size())});
        from = end + 1;
    }
    return &laid;
}

}  // namespace report
