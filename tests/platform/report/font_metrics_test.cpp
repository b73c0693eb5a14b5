// The fonts of the reports as the engine reads them without Qt, from the file that fontconfig matches, against what
// Qt's layout takes on the PDF's device: the same font, and for every character of it the same glyph, the same
// advance to the 64th and the same line metrics. A PDF laid out from these numbers has Qt's pages. And the outlines
// that a PDF embeds, read from that file.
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
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/report/font_face.h"
#include "platform/report/pdf_font.h"
#include "support/files.h"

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

// A font of Qt's as the PDF takes it.
class RawFace final : public report::FontFace {
public:
    explicit RawFace(const QRawFont& font) : m_raw(font) {
        m_family = font.familyName().toStdString();
        m_style = font.styleName().toStdString();
        m_pixels = font.pixelSize();
    }
    std::uint32_t GlyphOf(char32_t c) const override {
        const QList<quint32> found = m_raw.glyphIndexesForString(QString(QChar(static_cast<char16_t>(c))));
        return found.isEmpty() ? 0 : found.front();
    }
    std::int32_t Advance(std::uint32_t) const override { return 0; }
    std::string Table(const char* tag) const override { return m_raw.fontTable(tag).toStdString(); }
    std::string File() const override { return {}; }

private:
    QRawFont m_raw;
};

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

TEST_F(FontMetrics, TheFontsOfTheReportsAreReadWithoutQtAsQtLaysThemOut) {
    // Those of the standard export and of the tests' layouts.
    const std::vector<report::LayoutFont> fonts = {
        {.family = "DejaVu Sans", .points = 8.5},
        {.family = "DejaVu Sans", .points = 8.5, .bold = true},
        {.family = "DejaVu Sans", .points = 8.5, .italic = true},
        {.family = "DejaVu Sans", .points = 11, .bold = true},
        {.family = "DejaVu Sans", .points = 7},
        {.family = "DejaVu Sans", .points = 7, .bold = true},
        {.family = "DejaVu Sans", .points = 8},
        {.family = "DejaVu Sans", .points = 8, .bold = true},
        {.family = "DejaVu Sans", .points = 8, .italic = true},
        {.family = "DejaVu Sans", .points = 9},
        {.family = "DejaVu Sans", .points = 10},
        {.family = "dejavu sans", .points = 14, .bold = true},
    };
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const report::LayoutFont& font : fonts) {
        SCOPED_TRACE(font.family + ' ' + std::to_string(font.points) + (font.bold ? " bold" : "") +
                     (font.italic ? " italic" : ""));
        QFont qfont(QString::fromStdString(font.family));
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

        const std::shared_ptr<report::FontFace> ours = report::MatchFontFace(font, 600);
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->Family(), raw.familyName().toStdString());
        EXPECT_EQ(ours->Style(), raw.styleName().toStdString());
        EXPECT_EQ(ours->Weight(), raw.weight());
        EXPECT_EQ(ours->Slant(), static_cast<int>(raw.style()));
        for (const char* tag : {"head", "hhea", "hmtx", "cmap", "OS/2", "maxp", "loca", "post", "glyf"}) {
            EXPECT_TRUE(ours->Table(tag) == raw.fontTable(tag).toStdString()) << tag << " of " << ours->File();
        }
        // Qt takes the size in whole pixels at the device's resolution, the ascent of the font's horizontal header
        // at the size, to the 64th, and a line's height its ascent and descent rounded up to a whole unit.
        EXPECT_EQ(ours->PixelSize(), raw.pixelSize());
        EXPECT_EQ(ours->Ascent(), static_cast<std::int32_t>(runs.front().positions().front().y() * 64));
        EXPECT_EQ(ours->LineHeight(), line.height());

        // Every character of the basic plane: the glyph of the character map, and the advance unhinted at the size,
        // cut to the 64th.
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, ours->File().c_str(), 0, &face), 0);
        std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, &FT_Done_Face);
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
            const std::uint32_t glyph = ours->GlyphOf(static_cast<char32_t>(c));
            const std::int32_t advance = ours->Advance(glyph);
            if (qtGlyph != glyph || advance != std::lround(qtAdvance.x() * 64)) {
                ADD_FAILURE_AT(__FILE__, __LINE__)
                    << "U+" << std::hex << c << std::dec << ": glyph " << glyph << " advance " << advance << ", Qt "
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

// What the engine cannot tell without Qt it leaves to Qt: a family that is not installed under its name, which
// fontconfig would put another font in place of.
TEST_F(FontMetrics, LeavesToQtAFamilyThatIsNotInstalled) {
    for (const char* family : {"Eine Schrift, die es nicht gibt", "sans-serif", ""}) {
        EXPECT_FALSE(report::MatchFontFace({.family = family, .points = 9}, 600)) << family;
    }
    EXPECT_TRUE(report::MatchFontFace({.family = "DejaVu Sans", .points = 9}, 600));
}

// The font program that a PDF embeds holds the outlines of the font that laid out its texts: read from the font's file
// where it is that one, from Qt's copy where the file under its name is another font.
TEST_F(FontMetrics, TheEmbeddedProgramHoldsTheOutlinesOfTheFontThatLaidOutTheText) {
    const QRawFont installed = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    ASSERT_TRUE(installed.isValid());
    const std::shared_ptr<report::FontFace> matched =
        report::MatchFontFace({.family = "DejaVu Sans", .points = 9}, 600);
    ASSERT_TRUE(matched);
    QFile in(QString::fromStdString(matched->File()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << matched->File();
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
        std::shared_ptr<const report::FontFace> font;
        std::string_view source;
    };
    for (const Case& c : {Case{"read from its file", matched, original},
                          Case{"Qt's, installed", std::make_shared<RawFace>(installed), original},
                          Case{"another of its name", std::make_shared<RawFace>(renamed),
                               std::string_view(other.constData(), other.size())}}) {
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

// The file that fontconfig's own configuration takes for a pattern such as "DejaVu Sans:bold".
std::string FileOf(const char* name) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    std::string found;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// Of two files that hold one style of a family, as where a font is installed for the user beside the system's copy,
// the one that Qt's layout takes is not what fontconfig's match tells: the engine leaves that style to Qt and reads
// the family's others itself. In a process of its own, whose fontconfig starts with the second file installed.
TEST(FontFaces, LeavesToQtAStyleThatTwoFilesHold) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string bold = FileOf("DejaVu Sans:bold");
    ASSERT_FALSE(bold.empty());
    test::WriteFile(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "fonts" / "Copy-Bold.ttf",
                    test::ReadFile(bold));
    EXPECT_EXIT(
        {
            const bool boldLeft = !report::MatchFontFace({.family = "DejaVu Sans", .points = 9, .bold = true}, 600);
            const bool regularRead = report::MatchFontFace({.family = "DejaVu Sans", .points = 9}, 600) != nullptr;
            std::exit(boldLeft && regularRead ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
