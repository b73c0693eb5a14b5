// A TrueType font as a PDF embeds it: its glyphs that a document uses, their widths and the characters they stand for.
#pragma once

#include <QRawFont>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace report {

class PdfFont {
public:
    explicit PdfFont(const QRawFont& font);

    void Use(std::uint16_t glyph) {
        if (glyph >= m_used.size()) {
            m_used.resize(glyph + 1u, false);
        }
        m_used[glyph] = true;
    }

    // The width of a glyph in thousandths of the em, to a hundredth, as the widths of the PDF give it.
    double Width(std::uint16_t glyph) const { return glyph < m_widths.size() ? m_widths[glyph] : 0; }
    const QRawFont& Font() const { return m_font; }

    // The parts of the font's objects, each a PDF object's contents.
    std::string PostScriptName() const;
    std::string DescriptorEntries() const;  // bounding box, ascent, descent, flags …
    std::string WidthArray() const;
    std::string ToUnicodeMap() const;
    // The font program with only the used glyphs (and those they are made of); empty when it is no TrueType font.
    std::string Subset() const;

private:
    std::vector<std::uint16_t> UsedGlyphs() const;
    // The lowest character of the basic plane that maps to each glyph, by glyph.
    std::map<std::uint16_t, char16_t> Characters(const std::vector<std::uint16_t>& glyphs) const;

    QRawFont m_font;
    std::vector<bool> m_used;
    double m_unitsPerEm = 1000;
    std::vector<std::uint16_t> m_advances;  // in font units, by glyph
    std::vector<double> m_widths;
};

}  // namespace report
