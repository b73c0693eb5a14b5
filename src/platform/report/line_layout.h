// Texts laid out as Qt's text layout lays them out, without it, where that is plain: a text of one font whose lines
// (between its line breaks) each fit the width, in the characters that a report shows, stands line under line in the
// font's advances one after the other. An export lays out most of its cells so (numbers, units, short texts), and
// Qt's layout only what needs it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/report/font_face.h"
#include "platform/report/geometry.h"

namespace report {

struct LineGlyphs {
    struct Line {
        double y = 0;
        double height = 0;
        double naturalWidth = 0;  // as QTextLine::naturalTextWidth gives it
        std::uint32_t end = 0;    // of its glyphs
    };

    std::shared_ptr<FontFace> font;
    std::vector<std::uint16_t> glyphs;
    std::vector<Point> places;  // of each glyph's origin, from the top left of the text
    std::vector<Line> lines;
};

class LineLayouter {
public:
    // In the font that Qt's layout takes for a line of a digit, with shaping off, as the report's fonts are.
    explicit LineLayouter(std::shared_ptr<FontFace> font);

    enum class Align { Left, Centre, Right };

    // Nothing where Qt's layout is needed: for a character that the font lacks or that Qt treats apart, blanks at
    // the end of a line, or a line that might not fit `width` when `wrap` is set. The glyphs stay the layouter's,
    // until it lays out the next text.
    // The text is that of a QString: UTF-16, lines broken by U+2028.
    const LineGlyphs* LayOut(std::u16string_view text, double width, Align alignment, bool wrap);

private:
    struct Glyph {
        std::uint16_t index = 0;
        std::int32_t advance = -1;  // in 64ths of a unit, as Qt counts; -1 before the font was asked
    };

    const Glyph& GlyphOf(char16_t c);

    std::shared_ptr<FontFace> m_font;
    std::array<Glyph, 256> m_latin{};
    std::unordered_map<char16_t, Glyph> m_others;
    std::vector<std::int32_t> m_offsets;  // of a line's glyphs, while it is laid out
    LineGlyphs m_laid;                    // the last text, whose buffers the next one takes over
};

}  // namespace report
