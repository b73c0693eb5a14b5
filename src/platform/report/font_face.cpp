#include "platform/report/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace report {

namespace {

FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// The engine's own configuration of fontconfig, read when a layout's font is first matched and given back at the end:
// Qt gives back the one it uses when its application ends, which may be before or after the engine's end. Where Qt
// starts after the engine, the engine's is the one it uses, and each gives back its own hold on it.
FcConfig* Config() {
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                              &FcConfigDestroy);
    return config.get();
}

FT_ULong Tag(const char* tag) {
    return FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
}

std::string SfntTable(FT_Face face, const char* tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, Tag(tag), 0, nullptr, &length) != 0 || length == 0) {
        return {};
    }
    std::string bytes(length, '\0');
    if (FT_Load_Sfnt_Table(face, Tag(tag), 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0) {
        return {};
    }
    return bytes;
}

class FreeTypeFace final : public FontFace {
public:
    FreeTypeFace(FT_Face face, std::string file, std::string family, std::string style, const LayoutFont& font,
                 double pixels)
        : m_face(face), m_file(std::move(file)) {
        m_family = std::move(family);
        m_style = std::move(style);
        m_weight = font.bold ? 700 : 400;
        m_slant = font.italic ? 1 : 0;
        m_pixels = pixels;
        // The line of the horizontal header at the size, to the 64th, and its height rounded up to a whole unit.
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        const auto scaled = [&](long units) {
            return std::lround(static_cast<double>(units) * pixels * 64 / face->units_per_EM);
        };
        const long ascent = scaled(hhea->Ascender);
        const long descent = scaled(-hhea->Descender);
        m_ascent = static_cast<std::int32_t>(ascent);
        m_lineHeight = static_cast<double>((ascent + descent + 63) / 64);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace() override { FT_Done_Face(m_face); }

    std::uint32_t GlyphOf(char32_t character) const override { return FT_Get_Char_Index(m_face, character); }
    std::int32_t Advance(std::uint32_t glyph) const override {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(m_face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) != 0) {
            return 0;
        }
        return static_cast<std::int32_t>(advance >> 10);
    }
    std::string Table(const char* tag) const override { return SfntTable(m_face, tag); }
    std::string File() const override { return m_file; }

private:
    FT_Face m_face;
    std::string m_file;
};

struct Pattern {
    FcPattern* pattern = nullptr;
    explicit Pattern(FcPattern* made) : pattern(made) {}
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    ~Pattern() {
        if (pattern != nullptr) {
            FcPatternDestroy(pattern);
        }
    }
};

std::string String(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value)
                                                                           : std::string();
}

int Integer(FcPattern* pattern, const char* object, int otherwise) {
    int value = otherwise;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// The file of the font that Qt would take for a family, weight and slant, with the style of its name; no file where
// that cannot be told without Qt.
struct Matched {
    std::string family;  // as asked for
    bool bold = false;
    bool italic = false;
    std::string file;
    std::string style;
};

// Qt takes an oblique font for an italic one.
bool IsOfSlant(int slant, bool italic) {
    return italic ? slant == FC_SLANT_ITALIC || slant == FC_SLANT_OBLIQUE : slant == FC_SLANT_ROMAN;
}

// Whether the family holds the weight and slant in one file only. Of two files of one style (a font installed for the
// user beside the system's copy, say) which one Qt takes is not what fontconfig's match tells.
bool IsOnlyFileOfItsStyle(const LayoutFont& font, int weight) {
    const Pattern wanted(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr), &FcObjectSetDestroy);
    if (wanted.pattern == nullptr || objects == nullptr) {
        return false;
    }
    FcPatternAddString(wanted.pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(Config(), wanted.pattern, objects.get()), &FcFontSetDestroy);
    if (fonts == nullptr) {
        return false;
    }
    int files = 0;
    for (int at = 0; at < fonts->nfont; ++at) {
        FcPattern* other = fonts->fonts[at];
        if (IsOfSlant(Integer(other, FC_SLANT, -1), font.italic) && Integer(other, FC_WEIGHT, -1) == weight &&
            Integer(other, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL) {
            ++files;
        }
    }
    return files == 1;
}

Matched Match(const LayoutFont& font) {
    Matched matched{.family = font.family, .bold = font.bold, .italic = font.italic};
    const int weight = font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const Pattern wanted(FcPatternCreate());
    if (wanted.pattern == nullptr) {
        return matched;
    }
    FcPatternAddString(wanted.pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
    FcPatternAddInteger(wanted.pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(wanted.pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(Config(), wanted.pattern, FcMatchPattern);
    FcDefaultSubstitute(wanted.pattern);
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(Config(), wanted.pattern, &result));
    if (match.pattern == nullptr) {
        return matched;
    }
    // Qt takes a family that is installed under the name, and in it the font of the weight and slant asked for;
    // what fontconfig puts in the place of another name, or of a missing style, is left to Qt.
    const std::string family = String(match.pattern, FC_FAMILY);
    const int slant = Integer(match.pattern, FC_SLANT, -1);
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                           reinterpret_cast<const FcChar8*>(font.family.c_str())) == 0 &&
        Integer(match.pattern, FC_INDEX, -1) == 0 && Integer(match.pattern, FC_WEIGHT, -1) == weight &&
        Integer(match.pattern, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL && IsOfSlant(slant, font.italic) &&
        IsOnlyFileOfItsStyle(font, weight)) {
        matched.file = String(match.pattern, FC_FILE);
        matched.style = String(match.pattern, FC_STYLE);
    }
    return matched;
}

}  // namespace

void LendFontConfiguration() {
    if (FcConfig* config = Config()) {
        FcConfigSetCurrent(config);
    }
}

std::shared_ptr<FontFace> MatchFontFace(const LayoutFont& font, int resolution) {
    if (font.family.empty() || Library() == nullptr || !(font.points > 0 && font.points < 1000) ||
        Config() == nullptr) {
        return nullptr;
    }
    // A layout names a few families in a few sizes: each family and style is matched once.
    static std::vector<Matched> known;
    const auto found = std::ranges::find_if(known, [&](const Matched& m) {
        return m.family == font.family && m.bold == font.bold && m.italic == font.italic;
    });
    const Matched& matched = found != known.end() ? *found : known.emplace_back(Match(font));
    if (matched.file.empty()) {
        return nullptr;
    }
    const std::string& file = matched.file;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    // Qt sizes a font in whole pixels of the device.
    const double pixels = std::round(font.points * resolution / 72);
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    FT_ULong glyf = 0;
    const auto size = static_cast<FT_F26Dot6>(pixels * 64);
    // A TrueType font of outlines whose lines come from its horizontal header, as Qt measures them: one that asks for
    // its typographic metrics, or whose header has none, Qt measures otherwise.
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || hhea == nullptr || os2 == nullptr ||
        (os2->fsSelection & 0x80) != 0 || hhea->Ascender <= 0 || hhea->Descender >= 0 ||
        FT_Load_Sfnt_Table(face, Tag("glyf"), 0, nullptr, &glyf) != 0 || glyf == 0 ||
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Set_Char_Size(face, size, size, 0, 0) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // Qt names the font by the family as it was asked for, which may be written otherwise than the installed one.
    return std::make_shared<FreeTypeFace>(face, file, font.family, matched.style, font, pixels);
}

}  // namespace report
