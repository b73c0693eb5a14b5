#include "platform/report/line_layout.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr char16_t kLineSeparator = 0x2028;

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

LineLayouter::LineLayouter(std::shared_ptr<FontFace> font) : m_font(std::move(font)) {
    // What Qt's layout treats apart has no glyph here.
    for (char16_t c = 0; c < m_latin.size(); ++c) {
        if (!IsPlain(c)) {
            m_latin[c] = {.index = 0, .advance = 0};
        }
    }
    m_laid.font = m_font;
}

const LineLayouter::Glyph& LineLayouter::GlyphOf(char16_t c) {
    Glyph& glyph = c < m_latin.size() ? m_latin[c] : m_others[c];
    if (glyph.advance < 0) {
        std::uint32_t index = m_font->GlyphOf(c);
        if (index > 0xFFFF) {
            index = 0;
        }
        glyph.advance = index != 0 ? m_font->Advance(index) : 0;
        glyph.index = static_cast<std::uint16_t>(index);
    }
    return glyph;
}

const LineGlyphs* LineLayouter::LayOut(std::u16string_view text, double width, Align alignment, bool wrap) {
    if (!m_font) {
        return nullptr;
    }
    LineGlyphs& laid = m_laid;
    laid.lines.clear();
    // Each character gives at most one glyph: the buffers are cut to the glyphs at the end.
    const auto characters = static_cast<std::size_t>(text.size());
    laid.glyphs.resize(characters);
    laid.places.resize(characters);
    if (m_offsets.size() < characters) {
        m_offsets.resize(characters);
    }
    const char16_t* const chars = text.data();
    std::uint16_t* const glyphs = laid.glyphs.data();
    Point* const places = laid.places.data();
    std::int32_t* const offsets = m_offsets.data();
    const std::int64_t room = Fixed(std::clamp(width, 0.0, 1e7));
    const std::int64_t margin = Fixed(m_font->PixelSize());
    const std::int32_t ascent = m_font->Ascent();
    const double height = m_font->LineHeight();
    std::size_t count = 0;
    for (std::size_t from = 0; from <= characters;) {
        const std::size_t first = count;
        std::int64_t natural = 0;
        std::size_t end = from;
        for (; end < characters && chars[end] != kLineSeparator; ++end) {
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
        const double y = static_cast<double>(laid.lines.size()) * height;
        const double baseline = y + static_cast<double>(ascent) / 64;
        for (std::size_t glyph = first; glyph < count; ++glyph) {
            places[glyph] = {static_cast<double>(x + offsets[glyph]) / 64, baseline};
        }
        laid.lines.push_back({.y = y,
                              .height = height,
                              .naturalWidth = static_cast<double>(natural) / 64,
                              .end = static_cast<std::uint32_t>(count)});
        from = end + 1;
    }
    laid.glyphs.resize(count);
    laid.places.resize(count);
    return &laid;
}

}  // namespace report
