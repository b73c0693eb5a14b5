// OZ isolation and page alignment on the lines of a document, with the user's answers from a script.
#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/started_app.h"
#include "workbench/layout/oz_isolation.h"
#include "workbench/layout/page_align.h"
#include "workbench/view/scan_view.h"

namespace {

using testing::HasSubstr;

// Runs the OZ isolation and the page alignment on short texts and compares the lines, the format's
// column ranges and the messages with what is expected. Both fixtures flush the document's lines
// before the algorithm runs and reload them after it, so the comparison sees the stored result.
// Questions take their answers in order from the host's script. The warning about missing page
// lines or quantities is switched off for the isolation tests and switched on again only where it
// is the subject.
class OzIsolation : public testing::Test {
protected:
    void SetUp() override { s.app.WriteProfileInt("OZFreistellen", "OhneWarnung", 1); }

    // Gives direct access to the document's format record. Where recognized lines depend on a
    // change made here, OnFormatChanged has to be called afterwards, as the footer test does.
    ScanFormRecord& Form() const { return s.Doc().Format().Record(); }

    // With the settings as the dialog would give them back on "Starten".
    bool Run(OzIsolationSettings edit = {}) {
        // Changes still held by the document must be stored before the isolation works on the
        // lines, and the document must read them again afterwards; otherwise Text would show the
        // state before the shift.
        s.Doc().FlushLines();
        const bool changed = isolation.Run([&edit](OzIsolationSettings& settings) {
            // The settings arrive with the last page filled in. A test that leaves it at 0 takes
            // that value over; the other fields are replaced by those of the test.
            edit.lastPage = edit.lastPage ? edit.lastPage : settings.lastPage;
            settings = edit;
            return true;
        });
        s.Doc().ReloadLines();
        return changed;
    }

    // Declared first because the view refers to its document and the isolation to the view; they
    // are destroyed in the opposite order.
    test::StartedApp s;
    ScanView view{s.Doc()};
    CScanOzFreiStellen isolation{view};
};

TEST_F(OzIsolation, AskingAtEveryOzAndCancellingKeepsWhatMovedAndTheFormat) {
    ASSERT_TRUE(s.Open("  01.02.0030 Text\n  01.02.0040 Text\n"));
    Form().textFirst = 14;
    Form().textLast = 60;
    const ScanFormRecord before = Form();
    s.host.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    // The first line is done before the second is asked about. Its OZ moves from column 3 to 1 and
    // its text from 14 to 24, which leaves 13 blanks behind the ten characters of the OZ. Cancel
    // keeps this shift, but Run reports false and the format's columns stay, since the remaining
    // lines still follow them.
    EXPECT_FALSE(Run({.shift = 10, .askAtEveryOz = true}));
    EXPECT_TRUE(isolation.LinesChanged());
    EXPECT_EQ(s.host.Transcript(), "Ist  \"01.02.0030\"  eine Ordnungszahl?\nIst  \"01.02.0040\"  eine Ordnungszahl?");
    EXPECT_EQ(s.Text(), "01.02.0030" + std::string(13, ' ') + "Text\n  01.02.0040 Text\n");
    EXPECT_TRUE(Form() == before);
    EXPECT_FALSE(view.Highlight().active);
}

TEST_F(OzIsolation, AnAcceptedPatternIsNotAskedAgainAndTheFormatFollows) {
    ASSERT_TRUE(s.Open("  01.02.0030 Text\n  01.02.0040 Mehr\nohne OZ\n"));
    Form().ozFirst = 3;
    Form().ozLast = 12;
    Form().textFirst = 14;
    Form().textLast = 60;
    // Quantity and unit share one range here, which must move by 10 only once, from 61 to 70 on to
    // 71 to 80.
    Form().quantityFirst = Form().unitFirst = 61;
    Form().quantityLast = Form().unitLast = 70;
    Form().priceFirst = 71;
    Form().priceLast = 90;
    s.host.answers = {MessageAnswer::Yes};
    // The second OZ has the same pattern as the accepted one, so one answer is enough. A line
    // without an OZ moves as a whole. In the format the OZ range starts at 1 but keeps its end at
    // 12, while text, quantity, unit and price move by 10.
    EXPECT_TRUE(Run({.shift = 10}));
    EXPECT_EQ(s.host.messages.size(), 1U);
    const std::string gap(13, ' ');
    EXPECT_EQ(s.Text(), "01.02.0030" + gap + "Text\n01.02.0040" + gap + "Mehr\n" + std::string(10, ' ') + "ohne OZ\n");
    const ScanFormRecord& form = Form();
    EXPECT_EQ((std::vector{form.ozFirst, form.ozLast, form.textFirst, form.textLast, form.quantityFirst,
                           form.quantityLast, form.unitFirst, form.unitLast, form.priceFirst, form.priceLast}),
              (std::vector{1, 12, 24, 70, 71, 80, 71, 80, 81, 100}));
    EXPECT_TRUE(s.Doc().Format().IsModified());
}

// A unit range that the shifted quantity range would meet moves all the same.
TEST_F(OzIsolation, QuantityAndUnitEachMoveOnce) {
    ASSERT_TRUE(s.Open("ohne OZ\n"));
    Form().quantityFirst = 61;
    Form().quantityLast = 70;
    Form().unitFirst = 71;
    Form().unitLast = 80;
    // The shifted quantity range, 71 to 80, equals the old unit range. Whether the two are one
    // must therefore be settled before either is moved.
    EXPECT_TRUE(Run({.shift = 10}));
    EXPECT_EQ((std::vector{Form().quantityFirst, Form().quantityLast, Form().unitFirst, Form().unitLast}),
              (std::vector{71, 80, 81, 90}));
}

TEST_F(OzIsolation, ShiftZeroOnlyMovesTheOzToTheStart) {
    ASSERT_TRUE(s.Open("   1.2 Text\n"));
    s.host.answers = {MessageAnswer::Yes};
    // The OZ goes from column 4 to 1 while the text stays in column 8, so the gap between them
    // grows from one blank to four.
    EXPECT_TRUE(Run({.shift = 0}));
    EXPECT_EQ(s.Text(), "1.2    Text\n");
}

TEST_F(OzIsolation, NoToABareNumberStopsTheQuestionsForBareNumbers) {
    ASSERT_TRUE(s.Open("1 Text\n2 Text\n"));
    // One No covers bare numbers as a whole: the 2 is not asked about, and both lines move by two
    // columns as ordinary text.
    s.host.answers = {MessageAnswer::No};
    EXPECT_TRUE(Run({.shift = 2}));
    EXPECT_THAT(s.host.Transcript(), HasSubstr("Ist \"1\" eine Ordnungszahl?\nBei einem LV mit mehrstufigen OZs"));
    EXPECT_EQ(s.host.messages.size(), 1U);
    EXPECT_EQ(s.Text(), "  1 Text\n  2 Text\n");
}

TEST_F(OzIsolation, AFooterLineIsNeverAskedForAndMovesAsAWhole) {
    ASSERT_TRUE(s.Open("1.1 Text\n2.1 Seite\n"));
    Form().footerLines = 1;
    s.Doc().OnFormatChanged();
    s.host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(Run({.shift = 3}));
    EXPECT_EQ(s.host.messages.size(), 1U);
    EXPECT_EQ(s.Text(), "1.1    Text\n   2.1 Seite\n");
}

TEST_F(OzIsolation, PagesBeforeTheFirstAndTooLongLinesStay) {
    const std::string longLine(250, 'x');
    ASSERT_TRUE(s.Open("Eins\f" + longLine + "\nZwei\n"));
    // Page 1 lies before the first page and stays. On page 2 the line of 250 characters would need
    // 260 of the 256 columns, so it is left and counted in the message, while the line behind it
    // still moves.
    EXPECT_TRUE(Run({.shift = 10, .firstPage = 2}));
    EXPECT_EQ(s.Text(), "Eins\n" + longLine + "\n          Zwei\n");
    EXPECT_EQ(s.host.Transcript(), "1 Zeile(n) konnte(n) nicht verschoben werden.");
}

TEST_F(OzIsolation, WarnsOnceWithoutPageLinesOrQuantities) {
    s.app.WriteProfileInt("OZFreistellen", "OhneWarnung", 0);
    ASSERT_TRUE(s.Open("Text\n"));
    s.host.answers = {MessageAnswer::No};
    // The tick is stored even though the answer is No, so the profile holds 1 afterwards and the
    // warning stays away the next time.
    s.host.tickDoNotShowAgain = true;
    EXPECT_FALSE(Run());
    EXPECT_THAT(s.host.Transcript(), HasSubstr("Wollen Sie trotzdem weiter machen?"));
    EXPECT_EQ(s.Text(), "Text\n");
    EXPECT_EQ(s.app.GetProfileInt("OZFreistellen", "OhneWarnung", 0), 1);
}

TEST(OzIsolationPages, TheRangeMustLieInTheDocument) {
    const struct {
        int first, last;
        std::string_view error;
    } cases[] = {
        {1, 3, ""},
        {2, 2, ""},
        {0, 2, "Bereich ist ungültig!"},
        {3, 2, "Bereich ist ungültig!"},
        {1, 4, "Bereich ist ungültig!max. Seitenanzahl ist:3"},
    };
    for (const auto& c : cases) {
        // The document has three pages. A range of one page is valid; one that starts before page
        // 1 or ends before it starts is not, and one that ends behind page 3 also names the limit.
        const chain error = CheckOzIsolationPages({.firstPage = c.first, .lastPage = c.last}, 3);
        EXPECT_EQ(AnsiToUtf8(error), c.error) << c.first << " to " << c.last;
    }
}

// ---- Page alignment ----

class PageAlign : public testing::Test {
protected:
    // Flushes and reloads for the same reason as in the isolation fixture; the outcome is an
    // enumerator and not a bool, since marking page lines first is a third way to end.
    CScanPageAlign::Result Run() {
        s.Doc().FlushLines();
        const auto result = align.Run();
        s.Doc().ReloadLines();
        return result;
    }

    test::StartedApp s;
    CScanPageAlign align{s.Doc()};
};

TEST_F(PageAlign, ThePageThatStartsFurtherRightMovesLeft) {
    ASSERT_TRUE(
        s.Open("    Erste Zeile\n    Zweite Zeile\n    ------\f       Dritte Zeile\n       Vierte\n"
               "       ------\n"));
    // The question is whether header and footer lines should be marked first; No lets the
    // alignment go on.
    s.host.answers = {MessageAnswer::No};
    EXPECT_EQ(Run(), CScanPageAlign::kShifted);
    EXPECT_EQ(s.Text(), "    Erste Zeile\n    Zweite Zeile\n    ------\n    Dritte Zeile\n    Vierte\n    ------\n");
    // Index 1 is the second page. Its start of 8 is the one measured before the shift; page 1
    // starts in column 5, so page 2 moved left by three.
    EXPECT_EQ(align.Summaries()[1].dominantStart, 8);
}

TEST_F(PageAlign, OnePageIsItsOwnReference) {
    ASSERT_TRUE(s.Open("  Eins\n  Zwei\n"));
    s.host.answers = {MessageAnswer::No};
    EXPECT_EQ(Run(), CScanPageAlign::kUnchanged);
    EXPECT_EQ(s.Text(), "  Eins\n  Zwei\n");
}

// The first page is preferred, as a line left of its text shows where its margin is.
TEST_F(PageAlign, ARightShiftEndsALongLineInTheLastColumn) {
    const std::string longLine = "a" + std::string(248, 'b');
    // Page 1 starts in column 11 and page 2 in column 1, which asks for a shift of 10. The line of
    // 249 characters has room for only 7, so the shift is cut to that and the line ends in column
    // 256.
    ASSERT_TRUE(s.Open("          Eins\n          Zwei\n\n  x\f" + longLine + "\n" + longLine + "\n"));
    s.host.answers = {MessageAnswer::No};
    EXPECT_EQ(Run(), CScanPageAlign::kShifted);
    EXPECT_EQ(s.Doc().GetLine(5)->Text(), std::string(256 - 249, ' ') + longLine);
    // The "x" in column 3 lies left of the page's usual start at column 11.
    EXPECT_EQ(align.Summaries()[0].smallestOutlier, 3);
}

TEST_F(PageAlign, HeaderLinesAreMarkedFirstWhenTheUserWishes) {
    ASSERT_TRUE(s.Open("  Eins\f    Zwei\n"));
    s.host.answers = {MessageAnswer::Yes};
    // Yes ends the run before a line is moved, so the user can mark the page lines and start
    // again.
    EXPECT_EQ(Run(), CScanPageAlign::kMarkPageLinesFirst);
    EXPECT_EQ(s.Text(), "  Eins\n    Zwei\n");
}

TEST_F(PageAlign, APageOfMoreThanAThousandLinesStopsIt) {
    std::string text = "  Eins\f";
    // The comparison with <= makes one line more than the limit, 1001 on page 2. Too long a page
    // stops the whole alignment, not just that page.
    for (int line = 0; line <= CScanPageAlign::kMaxPageLines; ++line) {
        text += "    Zeile\n";
    }
    ASSERT_TRUE(s.Open(text));
    s.host.answers = {MessageAnswer::No};
    EXPECT_EQ(Run(), CScanPageAlign::kUnchanged);
    EXPECT_THAT(s.host.Transcript(), HasSubstr("da die Seite 2 mehr als 1000 Zeilen hat!"));
    EXPECT_EQ(s.Doc().GetLine(2)->Text(), "    Zeile");
}

}  // namespace
