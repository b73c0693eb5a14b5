// A font at the size at which the PDF's device lays it out: its glyphs, their advances, its line and its tables.
// The fonts that a layout names are read with FreeType from the file that fontconfig takes for them, where that is
// what Qt's layout would take; any other comes from Qt (see qt_side.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/report/layout.h"

namespace report {

class FontFace {
public:
    virtual ~FontFace() = default;

    // As Qt names it, in UTF-8: the family as the font was asked for, the style as fontconfig names it.
    const std::string& Family() const { return m_family; }
    const std::string& Style() const { return m_style; }
    // As Qt gives them: 400 for a regular weight, 700 for bold; 0 upright, 1 italic, 2 oblique.
    int Weight() const { return m_weight; }
    int Slant() const { return m_slant; }
    // In whole units of the device.
    double PixelSize() const { return m_pixels; }
    // From the top of a line to its baseline, in 64ths of a unit, and the height of a line in units.
    std::int32_t Ascent() const { return m_ascent; }
    double LineHeight() const { return m_lineHeight; }

    // The glyph of the font's character map for a character; 0 for one that it lacks.
    virtual std::uint32_t GlyphOf(char32_t character) const = 0;
    // Unhinted at the size, in 64ths of a unit, cut toward zero.
    virtual std::int32_t Advance(std::uint32_t glyph) const = 0;
    // A table of the font program as it stands in the font; empty when it has none.
    virtual std::string Table(const char* tag) const = 0;
    // The file that the font was read from; empty where that is not known.
    virtual std::string File() const = 0;

protected:
    std::string m_family;
    std::string m_style;
    int m_weight = 400;
    int m_slant = 0;
    double m_pixels = 0;
    std::int32_t m_ascent = 0;
    double m_lineHeight = 0;
};

// The font that Qt's layout takes for `font` on a device of `resolution` dots per inch, read without Qt; none where
// that cannot be told without Qt: a family that is not installed under its name, a style that its family lacks, a
// font that is no TrueType font or whose lines Qt measures otherwise.
std::shared_ptr<FontFace> MatchFontFace(const LayoutFont& font, int resolution);

// Lends the engine's configuration of fontconfig to Qt before Qt reads one of its own, so that a batch run that needs
// both reads it once. Only where no Qt application has been made yet.
void LendFontConfiguration();

}  // namespace report
