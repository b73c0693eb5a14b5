// A TrueType font as a PDF embeds it: its glyphs that a document uses, their widths and the characters they stand for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/font_face.h"

namespace report {

class FontFile;

class PdfFont {
public:
    explicit PdfFont(std::shared_ptr<const FontFace> font);

    // The code that stands for a glyph in the document's strings, which marks the glyph used. The first glyphs that
    // a document uses take a code of one byte, those after them one of two bytes from 0x8000 on; a font of more
    // glyphs than these reach has the glyph's own number for a code, in two bytes.
    std::uint16_t Code(std::uint16_t glyph) {
        if (!m_compact) {
            Use(glyph);
            return glyph;
        }
        if (glyph >= m_advances.size()) {
            glyph = 0;  // which the font does not have: a reader shows its empty glyph
        }
        if (glyph >= m_codes.size()) {
            m_codes.resize(glyph + 1u, 0);
        }
        if (!Used(glyph)) {
            Use(glyph);
            m_codes[glyph] = m_nextCode;
            m_glyphs.push_back(glyph);
            m_nextCode = m_nextCode + 1 == kShortCodes ? kLongCodes : m_nextCode + 1;
        }
        return m_codes[glyph];
    }
    // Whether a code has one byte.
    bool IsShort(std::uint16_t code) const { return m_compact && code < kShortCodes; }
    // Whether the codes are the glyphs' own numbers, which the encoding Identity-H gives.
    bool HasIdentityCodes() const { return !m_compact; }

    // The width of a glyph in thousandths of the em, to a hundredth, as the widths of the PDF give it.
    double Width(std::uint16_t glyph) const { return glyph < m_widths.size() ? m_widths[glyph] : 0; }
    const FontFace& Font() const { return *m_font; }

    // The parts of the font's objects, each a PDF object's contents.
    std::string PostScriptName() const;
    std::string DescriptorEntries() const;  // bounding box, ascent, descent, flags …
    std::string WidthArray() const;
    std::string ToUnicodeMap() const;
    // The CMap from the codes to the glyphs, for a font without identity codes.
    std::string EncodingMap(std::string_view name) const;
    // The font program with only the used glyphs (and those they are made of); empty when it is no TrueType font.
    std::string Subset() const;

private:
    static constexpr std::uint16_t kShortCodes = 0x80;
    static constexpr std::uint16_t kLongCodes = 0x8000;

    bool Used(std::uint16_t glyph) const { return glyph < m_used.size() && m_used[glyph]; }
    void Use(std::uint16_t glyph) {
        if (glyph >= m_used.size()) {
            m_used.resize(glyph + 1u, false);
        }
        m_used[glyph] = true;
    }
    // The codespace ranges of the font's CMaps.
    std::string CodeSpace() const;
    void AppendCode(std::string& out, std::uint16_t code) const;
    std::vector<std::uint16_t> UsedGlyphs() const;
    // The font program with the outlines read from the font's file, or from the font's copy of them without one;
    // nothing when the file could not be read.
    std::optional<std::string> Subset(const FontFile* file) const;
    // The lowest character of the basic plane that maps to each glyph, by glyph.
    std::map<std::uint16_t, char16_t> Characters(const std::vector<std::uint16_t>& glyphs) const;

    std::shared_ptr<const FontFace> m_font;
    std::vector<bool> m_used;
    bool m_compact = false;               // the codes count the glyphs as they come
    std::vector<std::uint16_t> m_codes;   // by glyph, of the used ones
    std::vector<std::uint16_t> m_glyphs;  // in the order of their codes
    std::uint16_t m_nextCode = 0;
    double m_unitsPerEm = 1000;
    std::vector<std::uint16_t> m_advances;  // in font units, by glyph
    std::vector<double> m_widths;
};

}  // namespace report
