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
    laid.lines.clear();
    // Each character gives at most one glyph: the buffers are cut to the glyphs at the end.
    const auto characters = static_cast<std::size_t>(text.size());
    laid.glyphs.resize(characters);
    laid.places.resize(characters);
    if (m_offsets.size() < characters) {
        m_offsets.resize(characters);
    }
    const auto* const chars = reinterpret_cast<const char16_t*>(text.utf16());
    std::uint16_t* const glyphs = laid.glyphs.data();
    QPointF* const places = laid.places.data();
    std::int32_t* const offsets = m_offsets.data();
    const std::int64_t room = Fixed(std::clamp(width, 0.0, 1e7));
    const std::int64_t margin = Fixed(m_font.pixelSize());
    std::size_t count = 0;
    for (std::size_t from = 0; from <= characters;) {
        const std::size_t first = count;
        std::int64_t natural = 0;
        std::size_t end = from;
        for (; end < characters && chars[end] != QChar::LineSeparator; ++end) {
            const char16_t c = chars[end];
            const Glyph glyph = c < m_latin.size() && m_latin[c].advance >= 0 ? m_latin[c]
                                : c < m_latin.size() || IsPlain(c)            ? GlyphOf(c)
                                                                              : Glyph{};
            if (glyph.index == 0) {
                return nullptr;  // Qt's layout treats it apart, or another font stands in
            }
            glyphs[count] = glyph.index;
            offsets[count] = static_cast<std::int32_t>(natural);
            ++count;
            natural += glyph.advance;
        }
        // Qt's layout leaves blanks at the end of a line out of its width, and breaks a line that reaches into the
        // last glyph's overhang: a line an em short of its width never breaks.
        if ((end > from && chars[end - 1] == u' ') || (wrap && natural + margin > room)) {
            return nullptr;
        }
        const std::int64_t x = alignment == Align::Right    ? room - natural
                               : alignment == Align::Centre ? (room - natural) / 2
                                                            : 0;
        const double y = static_cast<double>(laid.lines.size()) * m_height;
        const double baseline = y + static_cast<double>(m_ascent) / 64;
        for (std::size_t glyph = first; glyph < count; ++glyph) {
            places[glyph] = QPointF(static_cast<double>(x + offsets[glyph]) / 64, baseline);
        }
        laid.lines.push_back({.y = y,
                              .height = m_height,
                              .naturalWidth = static_cast<double>(natural) / 64,
                              .end = static_cast<std::uint32_t>(count)});
        from = end + 1;
    }
    laid.glyphs.resize(count);
    laid.places.resize(count);
    return &laid;
}

}  // namespace report
