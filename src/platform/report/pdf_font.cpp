/*
 * Turns a TrueType font into the pieces that a PDF needs to embed it: widths and metrics in
 * thousandths of an em, a map from the codes in the page's strings to glyphs, a map from codes
 * back to Unicode, and a smaller font file. The used glyphs, marked in `m_used`, decide what the
 * widths, the Unicode map and the subset hold, so these are complete only when asked for after the
 * last glyph was used. Both maps share one code space and have to agree with the strings on the
 * pages. Outlines come from the font's file on disk where its header matches, or else from the
 * font's own copy, and the subset keeps the glyph numbers.
 */
#include "platform/report/pdf_font.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace report {

namespace {

// Big-endian values of a font table; nothing beyond its end is read.
std::uint32_t Read(std::string_view table, std::size_t at, int bytes) {
    // A missing byte still shifts the value, as if the table went on with zeros: two bytes read at
    // a last byte of 0x12 give 0x1200. Checksum relies on this for a short last word.
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value <<= 8;
        if (at + static_cast<std::size_t>(i) < table.size()) {
            value |= static_cast<unsigned char>(table[at + static_cast<std::size_t>(i)]);
        }
    }
    return value;
}

std::uint16_t U16(std::string_view table, std::size_t at) {
    return static_cast<std::uint16_t>(Read(table, at, 2));
}

// The same bits taken as two's complement, so that 0xFFFF is -1; descents, bounding boxes and
// contour counts can be negative.
std::int16_t S16(std::string_view table, std::size_t at) {
    return static_cast<std::int16_t>(U16(table, at));
}

std::uint32_t U32(std::string_view table, std::size_t at) {
    return Read(table, at, 4);
}

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Overwrites in place, from the lowest byte at the end to the highest at `at`. The string never
// grows: bytes that would fall beyond its end are dropped.
void Poke(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
        if (at + static_cast<std::size_t>(i) < out.size()) {
            out[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
        }
    }
}

// The sum of the big-endian 32-bit words, modulo 2^32. The end is filled up with zeros, so a table
// has the same sum before and after Subset pads it.
std::uint32_t Checksum(std::string_view data) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < data.size(); at += 4) {
        sum += Read(data, at, 4);
    }
    return sum;
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

// A table of the font.
class FontTable {
public:
    FontTable() = default;
    // Holds its own bytes; a view converted from it is valid only as long as this object, so
    // callers keep it in a named local.
    FontTable(const FontFace& font, const char* tag) : m_bytes(font.Table(tag)) {}
    operator std::string_view() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }

private:
    std::string m_bytes;
};

std::string Table(const FontFace& font, const char* tag) {
    return font.Table(tag);
}

// The glyphs that a composite glyph is made of.
void Components(std::string_view glyph, std::vector<std::uint16_t>& into) {
    constexpr std::uint16_t kWords = 0x0001;
    constexpr std::uint16_t kScale = 0x0008;
    constexpr std::uint16_t kMore = 0x0020;
    constexpr std::uint16_t kXyScale = 0x0040;
    constexpr std::uint16_t kTwoByTwo = 0x0080;
    // A negative contour count in the first two bytes marks a composite glyph, whose parts begin
    // after the 10 bytes of the glyph header. Empty and simple glyphs add nothing.
    if (glyph.size() < 10 || S16(glyph, 0) >= 0) {
        return;
    }
    for (std::size_t at = 10; at + 4 <= glyph.size();) {
        const std::uint16_t flags = U16(glyph, at);
        into.push_back(U16(glyph, at + 2));
        // The flags and the glyph number take 4 bytes, the two arguments 2 or 4, and a
        // transformation 0, 2, 4 or 8. With kWords and kXyScale set, the next part begins 4 + 4 +
        // 4 = 12 bytes on.
        at += 4 + ((flags & kWords) != 0 ? 4 : 2);
        at += (flags & kScale) != 0 ? 2 : (flags & kXyScale) != 0 ? 4 : (flags & kTwoByTwo) != 0 ? 8 : 0;
        if ((flags & kMore) == 0) {
            break;
        }
    }
}

}  // namespace

// The file of a font: the one that it was read from, or else the one that fontconfig finds by the font's family and
// style, where its header is the one of the font that Qt took. The outlines are read from it glyph by glyph, where Qt
// hands out a copy of the whole table and has each page of the file read for it.
class FontFile {
public:
    // Leaves the object open only for a file that proved to be the font's; otherwise IsOpen is
    // false and nothing may be read from it.
    explicit FontFile(const FontFace& font) {
        const std::string head = font.Table("head");
        // Tries one file, and keeps it only if it has both tables and its header equals the font's
        // byte for byte. `m_file` has to be -1 before the call, since it is overwritten without
        // being closed.
        const auto open = [&](const char* file) {
            m_file = ::open(file, O_RDONLY | O_CLOEXEC);
            std::string ours;
            if (m_file >= 0 && (!ReadTables() || !Read(m_head, 0, m_head.size, ours) || head != ours)) {
                Close();
            }
        };
        // A file that the font names is the only candidate: if it fails, fontconfig is not asked
        // and the object stays closed.
        if (const std::string file = font.File(); !file.empty()) {
            open(file.c_str());
            return;
        }
        // The fonts of the family and style as they stand, without fontconfig's substitutions; a font of this name
        // can still be another one, which the header tells apart, with the sum over the whole file and its dates.
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, font.Family().c_str(), FC_STYLE,
                                            FcTypeString, font.Style().c_str(), nullptr);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet* fonts = pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
        for (int i = 0; fonts != nullptr && i < fonts->nfont && m_file < 0; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            // ReadTables expects the table directory at the start of the file, so a face with
            // another index is passed over. The name belongs to the font set, which therefore
            // outlives the loop.
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) == FcResultMatch && index == 0) {
                open(reinterpret_cast<const char*>(file));
            }
        }
        if (fonts != nullptr) {
            FcFontSetDestroy(fonts);
        }
        if (objects != nullptr) {
            FcObjectSetDestroy(objects);
        }
        if (pattern != nullptr) {
            FcPatternDestroy(pattern);
        }
    }
    // The descriptor has one owner; a copy would close it a second time.
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() { Close(); }

    bool IsOpen() const { return m_file >= 0; }
    std::size_t GlyfSize() const { return m_glyf.size; }

    // Appends `size` bytes of the outlines from `at` on, no more than the table holds.
    bool ReadGlyf(std::size_t at, std::size_t size, std::string& out) const { return Read(m_glyf, at, size, out); }

private:
    // Where a table lies in the file, in bytes; a size of 0 means that it was not found.
    struct Place {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    // Finds the tables in the directory: 12 bytes of header with the count at 4, then 16 bytes for
    // each table, with the tag at 0, the offset at 8 and the size at 12. False if the file is too
    // short for that, or if either table is missing or empty.
    bool ReadTables() {
        m_head = {};
        m_glyf = {};
        std::string directory;
        if (!ReadAt(0, 12, directory)) {
            return false;
        }
        const std::size_t count = U16(directory, 4);
        // ReadAt appends, so the header has to go first for the entries to count from 0.
        directory.clear();
        if (!ReadAt(12, 16 * count, directory)) {
            return false;
        }
        for (std::size_t entry = 0; entry < count; ++entry) {
            const std::string_view tag = std::string_view(directory).substr(16 * entry, 4);
            const Place place{.offset = U32(directory, 16 * entry + 8), .size = U32(directory, 16 * entry + 12)};
            if (tag == "head") {
                m_head = place;
            } else if (tag == "glyf") {
                m_glyf = place;
            }
        }
        return m_head.size != 0 && m_glyf.size != 0;
    }
    // Cuts the request to the table and still succeeds: 20 bytes from 90 on in a table of 100
    // append 10. Only a failed read of the file returns false.
    bool Read(const Place& table, std::size_t at, std::size_t size, std::string& out) const {
        at = std::min(at, table.size);
        return ReadAt(table.offset + at, std::min(size, table.size - at), out);
    }
    // Appends to `out`. The loop goes on after a short read; an error or the end of the file gives
    // false, with the bytes read so far left in `out`.
    bool ReadAt(std::size_t offset, std::size_t size, std::string& out) const {
        const std::size_t from = out.size();
        out.resize(from + size);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got =
                ::pread(m_file, out.data() + from + done, size - done, static_cast<off_t>(offset + done));
            if (got <= 0) {
                out.resize(from + done);
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }
    void Close() {
        if (m_file >= 0) {
            ::close(m_file);
            // Marks the object as closed, so that the destructor does not close the same number
            // again after a file was rejected.
            m_file = -1;
        }
    }

    int m_file = -1;
    Place m_head;
    Place m_glyf;
};

// A missing table reads as zeros here: without "maxp" the font has no glyphs and is not compact.
PdfFont::PdfFont(std::shared_ptr<const FontFace> font) : m_font(std::move(font)) {
    const FontTable head(*m_font, "head");
    const FontTable hhea(*m_font, "hhea");
    const FontTable hmtx(*m_font, "hmtx");
    const FontTable maxp(*m_font, "maxp");
    // The widths and DescriptorEntries divide by this, so a zero leaves the member's initial
    // value.
    if (const std::uint16_t units = U16(head, 18); units != 0) {
        m_unitsPerEm = units;
    }
    const std::size_t glyphs = U16(maxp, 4);
    // Compact codes are possible only if the one-byte and the two-byte codes together suffice for
    // every glyph of the font. Otherwise the glyph number itself is the code, in two bytes.
    m_compact = glyphs > 0 && glyphs <= kShortCodes + (0x10000u - kLongCodes);
    // At least 1, or `metrics - 1` below would wrap around when "hhea" is missing.
    const std::size_t metrics = std::max<std::size_t>(U16(hhea, 34), 1);
    m_advances.resize(glyphs);
    m_widths.reserve(glyphs);
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
        // Only the first `metrics` glyphs have an entry of 4 bytes; the rest share the last one's
        // advance. With 3 entries, glyph 7 reads at 8, as glyph 2 does.
        m_advances[glyph] = U16(hmtx, 4 * std::min(glyph, metrics - 1));
        // Thousandths of an em, rounded to two decimals: an advance of 1229 at 2048 units gives
        // 60010 and so 600.1.
        m_widths.push_back(std::round(m_advances[glyph] * 100000.0 / m_unitsPerEm) / 100);
    }
}

// Family and style as a PDF name, without spaces, delimiters and bytes outside printable ASCII,
// which would need escaping there: "My Font" and "Bold" give "MyFont-Bold".
std::string PdfFont::PostScriptName() const {
    std::string name;
    for (const char c : m_font->Family() + '-' + m_font->Style()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 127 && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos) {
            name += c;
        }
    }
    return name;
}

std::string PdfFont::DescriptorEntries() const {
    const FontTable head(*m_font, "head");
    const FontTable hhea(*m_font, "hhea");
    const FontTable os2(*m_font, "OS/2");
    const FontTable post(*m_font, "post");
    const auto scaled = [&](double units) { return std::to_string(std::lround(units * 1000.0 / m_unitsPerEm)); };
    const double ascent = S16(hhea, 4);
    // The capital height exists only from version 2 of the table on; for an older or shorter one
    // the ascent stands in.
    const double capHeight = os2.size() >= 90 && U16(os2, 0) >= 2 ? S16(os2, 88) : ascent;
    // A signed 16.16 fixed-point number: 0xFFF40000 is -12 degrees, which needs the cast before
    // the division.
    const double italicAngle = static_cast<std::int32_t>(U32(post, 4)) / 65536.0;
    return "/Flags 4 /FontBBox [" + scaled(S16(head, 36)) + ' ' + scaled(S16(head, 38)) + ' ' + scaled(S16(head, 40)) +
           ' ' + scaled(S16(head, 42)) + "] /ItalicAngle " + std::to_string(std::lround(italicAngle)) + " /Ascent " +
           scaled(ascent) + " /Descent " + scaled(S16(hhea, 6)) + " /CapHeight " + scaled(capHeight) + " /StemV 80";
}

// In ascending order and without duplicates, which WidthArray needs to find neighbours.
std::vector<std::uint16_t> PdfFont::UsedGlyphs() const {
    std::vector<std::uint16_t> glyphs;
    for (std::size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph]) {
            glyphs.push_back(static_cast<std::uint16_t>(glyph));
        }
    }
    return glyphs;
}

// Neighbouring glyph numbers share one list after the first of them: glyphs 3, 4 and 9 with widths
// 500, 600.5 and 250 give "[3 [500 600.5] 9 [250]]". Without used glyphs it is "[]".
std::string PdfFont::WidthArray() const {
    std::string array = "[";
    const std::vector<std::uint16_t> glyphs = UsedGlyphs();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (i == 0 || glyphs[i] != glyphs[i - 1] + 1) {
            array += (i == 0 ? "" : "] ") + std::to_string(glyphs[i]) + " [";
        } else {
            array += ' ';
        }
        char width[32];
        // Writes a decimal point whatever the locale, and no more digits than the value needs.
        const auto [end, error] = std::to_chars(width, width + sizeof width, Width(glyphs[i]));
        array.append(width, static_cast<std::size_t>(end - width));
    }
    return array + (glyphs.empty() ? "]" : "]]");
}

// One character for each used glyph that can be traced back, first from the font's character
// table, then by asking the font. `glyphs` has to be the result of UsedGlyphs, because the search
// at the end counts down how many of them are still missing.
std::map<std::uint16_t, char16_t> PdfFont::Characters(const std::vector<std::uint16_t>& glyphs) const {
    std::map<std::uint16_t, char16_t> characters;
    const FontTable cmap(*m_font, "cmap");
    const auto take = [&](std::uint32_t character, std::uint32_t glyph) {
        if (character < 0x10000 && glyph != 0 && glyph < m_used.size() && m_used[glyph]) {
            const auto [at, added] = characters.try_emplace(static_cast<std::uint16_t>(glyph), character);
            // Of several characters with the same glyph the lowest stays: a space and a no-break
            // space that share one are both read back as U+0020.
            if (!added && character < at->second) {
                at->second = static_cast<char16_t>(character);
            }
        }
    };
    // The table of the basic plane: Unicode, or Windows' Unicode.
    std::size_t subtable = 0;
    for (std::size_t record = 0, count = U16(cmap, 2); record < count; ++record) {
        const std::uint16_t platform = U16(cmap, 4 + 8 * record);
        const std::uint16_t encoding = U16(cmap, 6 + 8 * record);
        const std::uint32_t offset = U32(cmap, 8 + 8 * record);
        if ((platform == 3 && encoding == 1) || platform == 0) {
            // Only format 4 is decoded below. A later matching record replaces an earlier one, and
            // 0 means that none was found.
            if (U16(cmap, offset) == 4) {
                subtable = offset;
            }
        }
    }
    if (subtable != 0) {
        const std::size_t segments = U16(cmap, subtable + 6) / 2;
        const std::size_t ends = subtable + 14;
        // Two bytes of padding separate the end codes from the start codes. With 3 segments and
        // the subtable at 0, the ends are at 14, the starts at 22, the deltas at 28 and the ranges
        // at 34.
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t ranges = deltas + 2 * segments;
        for (std::size_t segment = 0; segment < segments; ++segment) {
            const std::uint32_t end = U16(cmap, ends + 2 * segment);
            const std::uint16_t delta = U16(cmap, deltas + 2 * segment);
            const std::uint16_t range = U16(cmap, ranges + 2 * segment);
            for (std::uint32_t c = U16(cmap, starts + 2 * segment); c <= end && c < 0xFFFF; ++c) {
                std::uint32_t glyph = 0;
                if (range == 0) {
                    // The delta wraps at 16 bits: character 0x41 with a delta of 0xFFE3 is glyph
                    // 0x24.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The offset counts from its own place in the array of ranges, not from the
                    // start of the table; each character then takes 2 bytes.
                    const std::size_t at = ranges + 2 * segment + range + 2 * (c - U16(cmap, starts + 2 * segment));
                    glyph = U16(cmap, at);
                    // A zero in the array means no glyph, and must not become one by adding the
                    // delta.
                    glyph = glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
                }
                take(c, glyph);
            }
        }
    }
    // Glyphs that the table does not reach, such as those of a font that has no table of the basic plane.
    std::size_t missing =
        std::ranges::count_if(glyphs, [&](std::uint16_t glyph) { return glyph != 0 && !characters.contains(glyph); });
    // Asks character by character, and stops once every used glyph has one. Going upwards keeps
    // the lowest character here too, as an entry already made is not replaced.
    for (char16_t c = 0x20; missing > 0 && c < 0x3000; ++c) {
        const std::uint32_t found = m_font->GlyphOf(c);
        if (found != 0 && found < m_used.size() && m_used[found] &&
            characters.try_emplace(static_cast<std::uint16_t>(found), c).second) {
            --missing;
        }
    }
    return characters;
}

// Two-byte codes begin with a byte of 80 or more and one-byte codes end at 7F, so the first byte
// tells a reader how long a code is. Both maps use this text and so split a string alike.
std::string PdfFont::CodeSpace() const {
    return m_compact ? "2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n"
                     : "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
}

void PdfFont::AppendCode(std::string& out, std::uint16_t code) const {
    out += '<';
    // The number of digits gives the code's length in bytes, and has to fit the ranges of
    // CodeSpace.
    AppendHex(out, code, IsShort(code) ? 2 : 4);
    out += '>';
}

// Maps each code to the glyph's number in the whole font, which Subset leaves unchanged.
std::string PdfFont::EncodingMap(std::string_view name) const {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n/CMapName /";
    map += name;
    map += " def\n/CMapType 1 def\n" + CodeSpace();
    constexpr std::size_t kBlock = 100;  // entries that one section may hold
    // 250 glyphs make sections of 100, 100 and 50; no glyphs make none.
    for (std::size_t first = 0; first < m_glyphs.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, m_glyphs.size() - first);
        map += std::to_string(count) + " begincidchar\n";
        for (std::size_t i = first; i < first + count; ++i) {
            const std::uint16_t glyph = m_glyphs[i];
            AppendCode(map, m_codes[glyph]);
            map += ' ' + std::to_string(glyph) + '\n';
        }
        map += "endcidchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string PdfFont::ToUnicodeMap() const {
    const std::vector<std::uint16_t> glyphs = UsedGlyphs();
    const std::map<std::uint16_t, char16_t> characters = Characters(glyphs);
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n" +
        CodeSpace();
    constexpr std::size_t kBlock = 100;  // entries that one section may hold
    // By code: a CMap lists its codes in order.
    std::vector<std::pair<std::uint16_t, char16_t>> entries;
    entries.reserve(characters.size());
    for (const auto& [glyph, character] : characters) {
        entries.emplace_back(m_compact ? m_codes[glyph] : glyph, character);
    }
    // The map above is ordered by glyph, which need not be the order of the codes when the font is
    // compact.
    std::ranges::sort(entries);
    for (std::size_t first = 0; first < entries.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, entries.size() - first);
        map += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = first; i < first + count; ++i) {
            AppendCode(map, entries[i].first);
            map += " <";
            AppendHex(map, entries[i].second, 4);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string PdfFont::Subset() const {
    // The outlines from the file where it is the font's, else (or should the file fail) from the font's copy of them.
    if (const FontFile file(*m_font); file.IsOpen()) {
        // A failed read discards the partial subset and starts over from the font's copy. An empty
        // string counts as a result, so a font without the needed tables is not tried again.
        if (std::optional<std::string> subset = Subset(&file)) {
            return *std::move(subset);
        }
    }
    return Subset(nullptr).value_or(std::string());
}

// Without a value when reading `file` failed, which cannot happen for a null `file`; an empty
// string when the font has no outlines to cut down.
std::optional<std::string> PdfFont::Subset(const FontFile* file) const {
    std::string head = Table(*m_font, "head");
    const FontTable loca(*m_font, "loca");
    // Fetched only when there is no file, since this is the copy of the whole table that FontFile
    // avoids.
    const FontTable glyf = file != nullptr ? FontTable() : FontTable(*m_font, "glyf");
    const std::size_t glyfSize = file != nullptr ? file->GlyfSize() : glyf.size();
    if (head.size() < 54 || glyfSize == 0 || loca.empty()) {
        return std::string();
    }
    const auto append = [&](std::size_t from, std::size_t size, std::string& out) {
        if (file != nullptr) {
            return file->ReadGlyf(from, size, out);
        }
        out += std::string_view(glyf).substr(from, size);
        return true;
    };
    // The format of the font's own offsets, taken before the header is patched for the new ones.
    const bool longOffsets = S16(head, 50) != 0;
    const std::size_t glyphs = m_advances.size();
    const auto offset = [&](std::size_t glyph) -> std::size_t {
        const std::size_t at =
            std::min<std::size_t>(longOffsets ? U32(loca, 4 * glyph) : 2u * U16(loca, 2 * glyph), glyfSize);
        return at;
    };
    // The bytes of a glyph, appended to `out`.
    const auto data = [&](std::size_t glyph, std::string& out) {
        const std::size_t from = offset(glyph);
        // A glyph ends where the next one begins. Should the offsets run backwards, the size is 0
        // instead of wrapping around.
        return append(from, std::max(offset(glyph + 1), from) - from, out);
    };

    // The used glyphs, the empty glyph and the parts of composite ones.
    std::vector<bool> kept(glyphs, false);
    std::vector<std::uint16_t> open = UsedGlyphs();
    open.push_back(0);
    std::string outline;
    while (!open.empty()) {
        const std::uint16_t glyph = open.back();
        open.pop_back();
        // Skips numbers outside the font and glyphs already seen, which also ends the loop for
        // composites that refer to each other.
        if (glyph < glyphs && !kept[glyph]) {
            kept[glyph] = true;
            outline.clear();
            if (!data(glyph, outline)) {
                return std::nullopt;
            }
            Components(outline, open);
        }
    }
    std::string newGlyf;
    std::string newLoca;
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
        // Dropped glyphs get an entry too, so that the numbers of the others hold. If glyph 0 has
        // 50 bytes and glyph 1 is dropped, glyphs 0, 1 and 2 begin at 0, 52 and 52: equal
        // neighbours mean an empty glyph.
        Put(newLoca, static_cast<std::uint32_t>(newGlyf.size()), 4);
        if (kept[glyph]) {
            if (!data(glyph, newGlyf)) {
                return std::nullopt;
            }
            newGlyf.resize((newGlyf.size() + 3) & ~std::size_t{3}, '\0');
        }
    }
    // One entry more than there are glyphs, for the end of the last one.
    Put(newLoca, static_cast<std::uint32_t>(newGlyf.size()), 4);
    Poke(head, 8, 0, 4);   // the checksum of the whole font, which a reader does not need
    Poke(head, 50, 1, 2);  // long offsets

    std::vector<std::pair<std::string_view, std::string>> tables;
    // In ascending order of the tags, as the table directory has to list them; a further table
    // must be added in its place.
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        std::string table = std::string_view(tag) == "glyf"   ? std::move(newGlyf)
                            : std::string_view(tag) == "loca" ? std::move(newLoca)
                            : std::string_view(tag) == "head" ? head
                                                              : Table(*m_font, tag);
        if (!table.empty()) {
            tables.emplace_back(tag, std::move(table));
        }
    }
    std::string font;
    const auto count = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1;
    std::uint32_t selector = 0;
    // The largest power of two up to the count, for the search fields of the header: nine tables
    // give a power of 8 and a selector of 3, written as 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    Put(font, 0x00010000, 4);
    Put(font, count, 2);
    Put(font, power * 16, 2);
    Put(font, selector, 2);
    Put(font, count * 16 - power * 16, 2);
    // The first table follows the header and the directory, at 156 for nine tables.
    std::size_t at = 12 + 16 * tables.size();
    for (const auto& [tag, table] : tables) {
        font += tag;
        Put(font, Checksum(table), 4);
        Put(font, static_cast<std::uint32_t>(at), 4);
        Put(font, static_cast<std::uint32_t>(table.size()), 4);
        // The directory states the size without padding, but the next table begins at a multiple
        // of 4.
        at += (table.size() + 3) & ~std::size_t{3};
    }
    // The same order and padding as in the loop above, or the offsets written there would point
    // elsewhere.
    for (const auto& [tag, table] : tables) {
        font += table;
        font.resize((font.size() + 3) & ~std::size_t{3}, '\0');
    }
    return font;
}

}  // namespace report
