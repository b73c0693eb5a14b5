// The fonts of the standard export as FreeType gives them, read from the file that fontconfig matches, against what
// Qt's layout takes on the PDF's device: the same font, and for every character of it the same glyph, the same
// advance to the 64th and the same line metrics. A PDF laid out from FreeType's numbers has Qt's pages. And the
// outlines that a PDF embeds, read from that file.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gmock/gmock.h>

#include <QBuffer>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/report/pdf_font.h"

namespace {

class FontMetrics : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 3;
            static char name[] = "tests";
            static char option[] = "-platform";
            static char platform[] = "offscreen";
            static char* argv[] = {name, option, platform, nullptr};
            static QGuiApplication application(argc, argv);
        }
    }

    FontMetrics() {
        m_buffer.open(QIODevice::WriteOnly);
        m_pdf.setResolution(600);
    }

    QBuffer m_buffer;
    QPdfWriter m_pdf{&m_buffer};
};

struct Face {
    std::string file;
    int index = 0;
};

// The file that fontconfig takes for a family and style.
Face Match(const char* family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    Face face;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        face.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

QByteArray Table(FT_Face face, const char* tag) {
    const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, name, 0, nullptr, &length) != 0) {
        return {};
    }
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    FT_Load_Sfnt_Table(face, name, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length);
    return bytes;
}

std::uint32_t Big(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// Where a table lies in a font program: its offset and length.
std::pair<std::size_t, std::size_t> TablePlace(std::string_view font, std::string_view tag) {
    for (std::size_t entry = 0, count = Big(font, 4, 2); entry < count; ++entry) {
        if (font.substr(12 + 16 * entry, 4) == tag) {
            return {Big(font, 12 + 16 * entry + 8, 4), Big(font, 12 + 16 * entry + 12, 4)};
        }
    }
    return {0, 0};
}

// The outline of a glyph in a font program.
std::string_view Outline(std::string_view font, std::uint16_t glyph) {
    const auto [glyf, glyfSize] = TablePlace(font, "glyf");
    const auto [loca, locaSize] = TablePlace(font, "loca");
    const auto [head, headSize] = TablePlace(font, "head");
    const bool longOffsets = Big(font, head + 50, 2) != 0;
    const auto offset = [&](std::size_t g) -> std::size_t {
        return longOffsets ? Big(font, loca + 4 * g, 4) : 2 * Big(font, loca + 2 * g, 2);
    };
    return font.substr(glyf + offset(glyph), offset(glyph + 1u) - offset(glyph));
}

TEST_F(FontMetrics, FreeTypeGivesWhatQtLaysOutWith) {
    struct Font {
        const char* family;
        double points;
        bool bold;
        bool italic;
    };
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const Font& font : {Font{"DejaVu Sans", 8.5, false, false}, Font{"DejaVu Sans", 8.5, true, false},
                             Font{"DejaVu Sans", 8.5, false, true}, Font{"DejaVu Sans", 11, true, false},
                             Font{"DejaVu Sans", 7, false, false}, Font{"DejaVu Sans", 7, true, false}}) {
        SCOPED_TRACE(std::string(font.family) + ' ' + std::to_string(font.points) + (font.bold ? " bold" : "") +
                     (font.italic ? " italic" : ""));
        QFont qfont(QString::fromUtf8(font.family));
        qfont.setPointSizeF(font.points);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        qfont.setStyleStrategy(QFont::PreferNoShaping);
        QTextLayout probe(QStringLiteral("0"), qfont, &m_pdf);
        probe.beginLayout();
        QTextLine line = probe.createLine();
        ASSERT_TRUE(line.isValid());
        line.setPosition(QPointF(0, 0));
        probe.endLayout();
        const QList<QGlyphRun> runs = probe.glyphRuns();
        ASSERT_EQ(runs.size(), 1);
        const QRawFont raw = runs.front().rawFont();
        const auto qtAscent = static_cast<std::int32_t>(runs.front().positions().front().y() * 64);

        const Face matched = Match(font.family, font.bold, font.italic);
        ASSERT_FALSE(matched.file.empty());
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, matched.file.c_str(), matched.index, &face), 0);
        std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, &FT_Done_Face);
        for (const char* tag : {"head", "hhea", "hmtx", "cmap", "OS/2"}) {
            EXPECT_EQ(Table(face, tag), raw.fontTable(tag)) << tag << " of " << matched.file;
        }
        // Qt takes the size in whole pixels at the device's resolution.
        const double pixels = std::round(font.points * 600 / 72);
        ASSERT_EQ(raw.pixelSize(), pixels);
        const auto size = static_cast<FT_F26Dot6>(std::lround(pixels * 64));
        ASSERT_EQ(FT_Set_Char_Size(face, size, size, 0, 0), 0);

        // The line: the ascent and descent of the font's horizontal header at the size, to the 64th, and a line's
        // height their sum rounded up to a whole unit. (The size's own metrics, rounded to whole pixels, are not it.)
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        ASSERT_NE(hhea, nullptr);
        ASSERT_NE(os2, nullptr);
        ASSERT_EQ(os2->fsSelection & 0x80, 0) << "a font that asks for its typographic metrics";
        const auto scaled = [&](long units) { return std::lround(units * pixels * 64 / face->units_per_EM); };
        const long ascent = scaled(hhea->Ascender);
        const long descent = scaled(-hhea->Descender);
        EXPECT_EQ(ascent, qtAscent);
        EXPECT_EQ(ascent, std::lround(raw.ascent() * 64));
        EXPECT_EQ(descent, std::lround(raw.descent() * 64));
        EXPECT_EQ(raw.leading(), 0);
        EXPECT_EQ(static_cast<double>((ascent + descent + 63) / 64), line.height());

        // Every character of the basic plane: the glyph of the character map, and the advance unhinted at the size,
        // cut to the 64th as FreeType's linear advance is.
        int characters = 0;
        int differ = 0;
        FT_UInt index = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) {
            if (c > 0xFFFF) {
                continue;
            }
            ++characters;
            const QChar character(static_cast<char16_t>(c));
            quint32 qtGlyph = 0;
            int count = 1;
            ASSERT_TRUE(raw.glyphIndexesForChars(&character, 1, &qtGlyph, &count));
            QPointF qtAdvance;
            ASSERT_TRUE(raw.advancesForGlyphIndexes(&qtGlyph, &qtAdvance, 1));
            ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
            const long advance = face->glyph->linearHoriAdvance >> 10;
            if (qtGlyph != index || advance != std::lround(qtAdvance.x() * 64)) {
                ADD_FAILURE_AT(__FILE__, __LINE__)
                    << "U+" << std::hex << c << std::dec << ": glyph " << index << " advance " << advance << ", Qt "
                    << qtGlyph << ' ' << qtAdvance.x() * 64;
                if (++differ == 10) {
                    break;
                }
            }
        }
        EXPECT_GT(characters, 4000);
    }
    FT_Done_FreeType(library);
}

// The font program that a PDF embeds holds the outlines of the font that laid out its texts: read from the font's file
// where it is that one, from Qt's copy where the file under its name is another font.
TEST_F(FontMetrics, TheEmbeddedProgramHoldsTheOutlinesOfTheFontThatLaidOutTheText) {
    const QRawFont installed = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    ASSERT_TRUE(installed.isValid());
    const Face matched = Match("DejaVu Sans", false, false);
    QFile in(QString::fromStdString(matched.file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << matched.file;
    const QByteArray file = in.readAll();
    const std::string_view original(file.constData(), static_cast<std::size_t>(file.size()));
    const quint32 a = installed.glyphIndexesForString(QStringLiteral("A")).front();

    // Another font of the same name: the outline of "A" turned, and the header's date of change with it.
    QByteArray other = file;
    const auto [head, headSize] = TablePlace(original, "head");
    const std::size_t outlineAt = static_cast<std::size_t>(Outline(original, a).data() - original.data());
    ASSERT_GT(Outline(original, a).size(), 12u);
    other[static_cast<qsizetype>(outlineAt + 11)] =
        static_cast<char>(other[static_cast<qsizetype>(outlineAt + 11)] ^ 1);
    other[static_cast<qsizetype>(head + 35)] = static_cast<char>(other[static_cast<qsizetype>(head + 35)] ^ 1);
    const QRawFont renamed(other, installed.pixelSize());
    ASSERT_EQ(renamed.familyName(), installed.familyName());
    ASSERT_EQ(renamed.styleName(), installed.styleName());

    struct Case {
        const char* what;
        QRawFont font;
        std::string_view source;
    };
    for (const Case& c : {Case{"installed", installed, original},
                          Case{"another of its name", renamed, std::string_view(other.constData(), other.size())}}) {
        SCOPED_TRACE(c.what);
        report::PdfFont font(c.font);
        font.Code(static_cast<std::uint16_t>(a));
        const std::string program = font.Subset();
        ASSERT_FALSE(program.empty());
        EXPECT_EQ(Outline(program, static_cast<std::uint16_t>(a)), Outline(c.source, static_cast<std::uint16_t>(a)));
        EXPECT_EQ(Outline(program, 0), Outline(c.source, 0));
        EXPECT_TRUE(Outline(program, static_cast<std::uint16_t>(a + 1)).empty());
    }
    EXPECT_NE(Outline(original, a), Outline(std::string_view(other.constData(), other.size()), a));
}

}  // namespace
