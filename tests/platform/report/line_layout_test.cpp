// Lines laid out without Qt's layout stand where Qt's layout puts them, glyph for glyph, in the font read without Qt
// and in the one that Qt hands out; what they cannot take is left to Qt.
#include <gmock/gmock.h>

#include <QBuffer>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextLayout>

#include "platform/report/font_face.h"
#include "platform/report/line_layout.h"
#include "platform/report/qt_side.h"

namespace {

using Align = report::LineLayouter::Align;

// The view owns nothing and points into the string's own buffer, so the string must outlive it.
// Its length comes from size() and not from a terminator; an empty text gives length 0.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Sets up both sides of the comparison with equal inputs: Qt's layout on a PDF device, and the
// engine's layouter fed with the same family, 8.5 points and 600 dots per inch. A change to one
// side's font or resolution has to be made on the other, or every position differs.
class LineLayout : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt permits one application object per process, so one that another suite has already
        // made is reused. The arguments are static because QGuiApplication keeps references to
        // them for as long as it lives.
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 3;
            static char name[] = "tests";
            static char option[] = "-platform";
            static char platform[] = "offscreen";
            static char* argv[] = {name, option, platform, nullptr};
            static QGuiApplication application(argc, argv);
        }
    }

    LineLayout() {
        m_buffer.open(QIODevice::WriteOnly);
        m_pdf.setResolution(600);
        m_font.setPointSizeF(8.5);
        // Keeps Qt from cosmetic shaping such as ligatures where the script does not need it; the
        // "fi fl" among the texts depends on this.
        m_font.setStyleStrategy(QFont::PreferNoShaping);
    }

    // Qt's layout of the text, as the report engine makes it.
    void QtLayout(QTextLayout& layout, double width, Align alignment, bool wrap) {
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setAlignment(alignment == Align::Right    ? Qt::AlignRight
                            : alignment == Align::Centre ? Qt::AlignHCenter
                                                         : Qt::AlignLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        // The width has to be set before the next createLine(), since it decides where this line
        // ends and the next one starts. Each line's height moves the following one down; an
        // invalid line means that the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
    }

    // Declared before the writer, which takes its address: members are built in this order and
    // destroyed in reverse.
    QBuffer m_buffer;
    QPdfWriter m_pdf{&m_buffer};
    QFont m_font{QStringLiteral("DejaVu Sans")};
    const report::LayoutFont m_layoutFont{.family = "DejaVu Sans", .points = 8.5};
};

TEST_F(LineLayout, PlacesEveryGlyphAndLineAsQtDoes) {
    const QString lineBreak(QChar::LineSeparator);
    // Beside plain numbers these hold pairs that kerning could move, characters outside ASCII,
    // leading blanks, a break at the end, two breaks in a row with an empty line between them, a
    // break at the start, and no text at all.
    const std::vector<QString> texts = {
        QStringLiteral("001.0010"),
        QStringLiteral("1.234,567"),
        QStringLiteral("AVAWTo.Ty,LTP. fi fl"),
        QStringLiteral("Außenwand, Türöffnung – „Maß“ € ½ ©"),
        QStringLiteral("  zwei Blanks voran"),
        QStringLiteral("Kurztext") + lineBreak,
        QStringLiteral("erste") + lineBreak + lineBreak + QStringLiteral("dritte Zeile"),
        lineBreak + QStringLiteral("x"),
        QString(),
    };
    const report::QtSide* side = report::QtSideOfReports();
    ASSERT_NE(side, nullptr);
    struct Face {
        const char* what;
        std::shared_ptr<report::FontFace> font;
    };
    const std::vector<Face> faces = {{"read without Qt", report::MatchFontFace(m_layoutFont, 600)},
                                     {"from Qt", side->font(&m_layoutFont)}};
    int taken = 0;
    for (const auto& [what, font] : faces) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(font);
        for (const QString& text : texts) {
            for (const Align alignment : {Align::Left, Align::Centre, Align::Right}) {
                // None of these widths is a whole number of 64ths, the unit of Qt's layout:
                // 1700.995 * 64 = 108863.68. Centred and right-aligned lines therefore also show
                // whether the width is cut as Qt cuts it.
                for (const double width : {1700.995, 2533.3333, 3708.66}) {
                    for (const bool wrap : {true, false}) {
                        SCOPED_TRACE(text.toStdString() + " at " + std::to_string(width) + (wrap ? " wrapped" : ""));
                        report::LineLayouter layouter(font);
                        const auto ours = layouter.LayOut(View(text), width, alignment, wrap);
                        ASSERT_TRUE(ours);
                        ++taken;
                        QTextLayout qt(text, m_font, &m_pdf);
                        QtLayout(qt, width, alignment, wrap);
                        // Must hold before the loop below, which indexes the engine's lines by
                        // Qt's line count.
                        ASSERT_EQ(ours->lines.size(), static_cast<std::size_t>(qt.lineCount()));
                        std::vector<std::uint16_t> glyphs;
                        std::vector<report::Point> places;
                        for (int i = 0; i < qt.lineCount(); ++i) {
                            const QTextLine line = qt.lineAt(i);
                            EXPECT_EQ(ours->lines[static_cast<std::size_t>(i)].y, line.y());
                            EXPECT_EQ(ours->lines[static_cast<std::size_t>(i)].height, line.height());
                            EXPECT_EQ(ours->lines[static_cast<std::size_t>(i)].naturalWidth, line.naturalTextWidth());
                            // An empty line may have no run, and a line that needed a second font
                            // would have several; the checks of family, style and size catch a run
                            // in another font.
                            for (const QGlyphRun& run : line.glyphRuns()) {
                                EXPECT_EQ(run.rawFont().familyName().toStdString(), ours->font->Family());
                                EXPECT_EQ(run.rawFont().styleName().toStdString(), ours->font->Style());
                                EXPECT_EQ(run.rawFont().pixelSize(), ours->font->PixelSize());
                                for (const quint32 glyph : run.glyphIndexes()) {
                                    glyphs.push_back(static_cast<std::uint16_t>(glyph));
                                }
                                for (const QPointF& place : run.positions()) {
                                    places.push_back({place.x(), place.y()});
                                }
                            }
                            // The glyph list runs on over all lines, so a line's end is the
                            // running total and not its own count: "001.0010" on its one line ends
                            // at 8, and a following line would start there.
                            EXPECT_EQ(ours->lines[static_cast<std::size_t>(i)].end, glyphs.size());
                        }
                        EXPECT_EQ(ours->glyphs, glyphs);
                        // Positions are compared exactly, without a tolerance.
                        EXPECT_TRUE(ours->places == places);
                    }
                }
            }
        }
    }
    // Two faces, nine texts, three alignments, three widths and wrapping on or off: 324 layouts.
    // The factors have to follow when one of the lists grows.
    EXPECT_EQ(taken, 2 * 9 * 3 * 3 * 2);
}

TEST_F(LineLayout, LeavesToQtWhatItWouldLayOutOtherwise) {
    // One layouter serves all the cases, so a refusal must leave it fit for the next call; the
    // last line of the test needs a success after seven refusals.
    report::LineLayouter layouter(report::MatchFontFace(m_layoutFont, 600));
    const QString words = QStringLiteral("Ausführung nach Werkplan und Angabe der Bauleitung");
    struct Case {
        QString text;
        double width;
        const char* why;
    };
    // Only the first case is refused for its width; the others get 3000, so that the character
    // named is the reason. Blanks count only at the end of a line, as the other test has leading
    // ones taken.
    const std::vector<Case> cases = {
        {words, 1000, "wider than its cell"},
        {QStringLiteral("Menge "), 3000, "a blank at the end"},
        {QStringLiteral("Menge ") + QChar(QChar::LineSeparator) + QStringLiteral("x"), 3000, "a blank before a break"},
        {QStringLiteral("Trenn") + QChar(0xAD) + QStringLiteral("strich"), 3000, "a soft hyphen"},
        {QStringLiteral("Bruch") + QChar(0x200B) + QStringLiteral("stelle"), 3000, "a place to break"},
        {QStringLiteral("Tab\tulator"), 3000, "a control character"},
        {QStringLiteral("Schrift ") + QChar(0x0E01), 3000, "a character that another font shows"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(layouter.LayOut(View(c.text), c.width, Align::Left, true)) << c.why;
    }
    // Without wrapping a line of any length is one line.
    EXPECT_TRUE(layouter.LayOut(View(words), 1000, Align::Left, false));
}

}  // namespace
