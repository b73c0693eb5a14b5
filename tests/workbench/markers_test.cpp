// The markers, driven with mouse positions on a view without a window.
#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/started_app.h"
#include "support/texts.h"
#include "workbench/markers/color_table.h"
#include "workbench/markers/examples.h"
#include "workbench/markers/mark_removal.h"
#include "workbench/markers/view_markers.h"

namespace {

using testing::HasSubstr;
using Mode = ScanMarkMode;
using Option = ScanEntryOption;

// Turns columns and lines into pixel positions, sends them to the current marker as mouse events
// and checks what the marker leaves in the format record, in the marks of the lines and in the
// status text. A mark mode selects the marker, and a drag over an example line teaches the format
// its columns and separators, which then apply to the other lines as well. Dialogs are replaced by
// callbacks that record what was offered. Two tests stand apart: one reads example texts directly,
// the other checks the colour table against a profile file.
std::string Separators(NumberNotation notation) {
    return {notation.decimal ? notation.decimal : '?', notation.thousands ? notation.thousands : '?'};
}

class Markers : public testing::Test {
protected:
    void Start(std::string_view text, Mode mode) {
        // Under the same name, a text would come back with its format.
        ASSERT_TRUE(s.Open(text, std::to_string(++opened) + ".txt"));
        view.SetMarkMode(mode);
    }

    // Just inside the left edge of a cell, at half its height.
    PixelPoint At(int column, int line) const {
        return {(column - view.TopLeft().Column()) * 8 + 1, (line - view.TopLeft().Line()) * 16 + 8};
    }
    // At points to the middle of the line, so 8 pixels less is its upper edge, where the border of
    // a header or footer block is grabbed. The x of 100 only has to lie inside the view.
    PixelPoint TopOf(int line) const { return {100, At(1, line).y - 8}; }

    void Drag(PixelPoint from, PixelPoint to) {
        Marker().OnLButtonDown(from);
        Marker().OnMouseMove(to);
        Marker().OnLButtonUp(to);
    }
    // Releases one pixel inside the column behind the last, so that the last column is fully
    // covered.
    void Mark(int line, int first, int last) { Drag(At(first, line), At(last + 1, line)); }
    // An edge lies at the left of its column.
    void MoveEdge(int line, int from, int to) {
        // At lies one pixel inside its cell, so one less is exactly the border: the edge at column
        // 13 is x = 96. The right edge of a range is thus found at its last column plus one.
        Drag({At(from, line).x - 1, At(from, line).y}, {At(to, line).x - 1, At(to, line).y});
    }
    void Click(int column, int line) { Drag(At(column, line), At(column, line)); }
    // A window reports press and release before the double click, so the marker sees a plain click
    // first and must not be confused by it.
    void DoubleClick(int column, int line) {
        Click(column, line);
        Marker().OnLButtonDblClk(At(column, line));
    }

    CScanMarker& Marker() const { return *markers.Current(); }
    // front() needs at least one tracker, so a range must be selected beforehand. The rectangle's
    // end line and end column lie one behind the selection.
    CScanDocRect Selected() const { return Marker().Trackers().front().GetDocRect(); }
    ScanFormRecord& Form() const { return s.Doc().Format().Record(); }
    std::string Status() const { return AnsiToUtf8(s.host.status); }

    // The line's text with a dot for every character that does not carry the code.
    std::string Marked(int number, ScanMarkCode code) const {
        const ScanLineRecord& line = *s.Doc().GetLine(number);
        std::string text(line.Text());
        for (int column = 1; column <= line.textLength; ++column) {
            // Columns count from 1 and the characters of the string from 0. The mark must equal
            // the code as a whole.
            text[column - 1] = line.GetMark(column) == code ? text[column - 1] : '.';
        }
        return text;
    }

    test::StartedApp s;
    int opened = 0;
    ScanView view{s.Doc()};
    std::vector<FormatEntry> offered;
    // Declared behind the document, the view and the list, because its callbacks use them through
    // this.
    ScanViewMarkers markers{view,
                            {.positionKind =
                                 [this](FormatEntry entry) {
                                     offered.push_back(entry);
                                     entry.kind = ScanPositionKind::BedarfOhneGB;
                                     // Does what the dialog would do on OK: the entry is given a
                                     // kind and is appended behind the existing ones. The callback
                                     // for texts to ignore only records and leaves the format
                                     // alone.
                                     SetKindEntry(Form(), CountKindEntries(Form()), entry);
                                 },
                             .textToIgnore = [this](const FormatEntry& entry) { offered.push_back(entry); }}};
};

TEST(MarkedExamples, TellTheSeparators) {
    // A punctuation mark wins over a blank, a blank alone counts as the separator, and without
    // either the given default comes back.
    EXPECT_EQ(LearnOzSeparator("01 02.0030", '-'), '.');
    EXPECT_EQ(LearnOzSeparator("01 02 0030", '-'), ' ');
    EXPECT_EQ(LearnOzSeparator("0102", '-'), '-');

    // Expected is the decimal sign and then the thousands sign, with '?' for none. What the text
    // does not show comes from the given default of comma and point, unless it clashes:
    // "1,234,567" proves the comma to be the thousands sign, so the decimal comma is dropped, and
    // "12.5" drops the thousands point.
    const char* const quantities[][2] = {{"1.234,50 m", ",."}, {"1,234.50", ".,"}, {"- 1.234.567", ",."},
                                         {"1,234,567", "?,"},  {"12.5", ".?"},     {"12 St", ",."}};
    for (const auto& [text, expected] : quantities) {
        EXPECT_EQ(Separators(LearnQuantityNotation(text, {',', '.'}).value()), expected) << text;
    }
    // The digit in "m2" belongs to the unit, so there is no number to learn from.
    EXPECT_FALSE(LearnQuantityNotation("m2", {}));

    // Prices have no default, so "12" shows nothing. A single separator before three digits counts
    // as thousands, as in "1,234", but in "12,400 272,00" the second number proves the comma to be
    // decimal. A number with both signs outweighs an earlier "12.40", while of "1.50 2,50" the
    // first decides.
    const char* const prices[][2] = {{"1.234,50", ",."},     {"1234.50", ".?"},          {"1,234", "?,"},
                                     {"1.234,500", ",."},    {"1.234.567", "?."},        {"12.40 1.054,00", ",."},
                                     {"1.50 2,50", ".?"},    {"1.234.567,50 EUR", ",."}, {"12", "??"},
                                     {"12,400 272,00", ",?"}};
    for (const auto& [text, expected] : prices) {
        EXPECT_EQ(Separators(ReadPriceExample(text).notation), expected) << text;
    }
}

TEST_F(Markers, AColumnRangeIsDrawnOnceAndThenMovedAtItsEdges) {
    Start("  ...\n  01.02.0030  Text\n  01-02\n", Mode::OZ);
    // Dots alone are no OZ, so the range is refused with a message and a beep. The click and the
    // drag to the left after it must not leave a range either.
    Mark(1, 3, 5);
    EXPECT_THAT(Status(), HasSubstr("keine gültigen Zeichen"));
    EXPECT_EQ(s.host.beeps, 1);
    Click(3, 2);
    Drag(At(8, 2), At(3, 2));
    EXPECT_FALSE(s.Doc().Format().IsModified());

    Mark(2, 2, 12);
    EXPECT_EQ(Status(), "OZ-Trenner: '.'");
    EXPECT_EQ(Marked(2, ScanMarkCode::OZ), "..01.02.0030......");
    EXPECT_TRUE(s.Doc().Format().IsModified());
    EXPECT_FALSE(view.Highlight().active);

    Mark(2, 15, 18);
    Mark(3, 3, 30);
    EXPECT_EQ(Status(), "OZ-Trenner: '-'");
    EXPECT_EQ((ColumnRange{Form().ozFirst, Form().ozLast}), (ColumnRange{2, 12}));

    // The range 2 to 12 has its right edge at column 13; moved to 15, it ends in column 14.
    MoveEdge(1, 13, 15);
    EXPECT_EQ(Form().ozLast, 14);
    // Without OZ columns no position would be found, so an edge stops short of the other.
    MoveEdge(1, 2, 40);
    EXPECT_EQ((ColumnRange{Form().ozFirst, Form().ozLast}), (ColumnRange{2, 14}));
    EXPECT_EQ(Status(), "OZ-Trenner: '-'");
}

TEST_F(Markers, AShortExampleServesForTheLongNumbersToo) {
    // Each case pairs a short example with a longer line in the same notation. "100,000 m" is a
    // hundred with three decimals, while a price of "6.800" is thousands. The last example shows
    // no separator at all, and the long line must still be read correctly.
    const char* const cases[][2] = {
        {"    100,000 m       6,80     680,00", "  1.250,500 m      12,40  15.506,20"},
        {"    100.000 m       6.80     680.00", "  1,250.500 m      12.40  15,506.20"},
        {"        100 m         68      6.800", "  1.250,500 m      12,40  15.506,20"},
        {"          4 m         68        272", "  1.250,500 m      12,40  15.506,20"},
    };
    for (const auto& [example, other] : cases) {
        SCOPED_TRACE(example);
        Start(std::string(example) + "\n" + other + "\n", Mode::Menge);
        Mark(1, 2, 15);
        view.SetMarkMode(Mode::Preise);
        Mark(1, 17, 35);
        const ScanLineRecord& line = *s.Doc().GetLine(2);
        EXPECT_EQ((std::vector<double>{line.quantity, line.unitPrice, line.totalPrice}),
                  (std::vector{1250.5, 12.4, 15506.2}));
    }
}

// The format keeps the separators that the example shows, and no other; reading still takes a thousands group.
TEST_F(Markers, APriceExampleStoresOnlyTheSeparatorsItShows) {
    Start("  1234.50\n  1,054.00\n", Mode::Preise);
    Mark(1, 1, 12);
    EXPECT_EQ(Status(), "Dez.-Trenner: '.' Tsd.-Trenner: '?'");
    EXPECT_EQ(Form().priceDecimal, '.');
    // Zero stands for no separator and appears as '?' in the status.
    EXPECT_EQ(Form().priceThousands, 0);
    EXPECT_EQ(s.Doc().GetLine(2)->unitPrice, 1054.0);
}

TEST_F(Markers, QuantityAndUnitFindTheirRolesInEitherOrderAndMergeWhenTheyOverlap) {
    const auto ranges = [this] {
        return std::vector{Form().quantityFirst, Form().quantityLast, Form().unitFirst, Form().unitLast};
    };
    for (const bool unitFirst : {false, true}) {
        Start("  1.234,50   m2\n", Mode::Menge);
        // After the first drag quantity and unit still share that one range, whichever was drawn.
        // Only the second drag divides them, and the content decides which range is the quantity.
        unitFirst ? Mark(1, 13, 16) : Mark(1, 2, 10);
        EXPECT_TRUE(Form().QuantityAndUnitTogether());
        unitFirst ? Mark(1, 2, 10) : Mark(1, 13, 16);
        EXPECT_EQ(ranges(), (std::vector{2, 10, 13, 16}));
        EXPECT_EQ(s.Doc().GetLine(1)->quantity, 1234.5);
    }
    // The unit's left edge moves from 13 to 9 and so into the quantity, which ends in column 10.
    // Both then take the joint range from 2 to 16, and a further drag inside it does not divide
    // them again.
    MoveEdge(1, 13, 9);
    EXPECT_EQ(ranges(), (std::vector{2, 16, 2, 16}));
    Mark(1, 14, 15);
    EXPECT_EQ(ranges(), (std::vector{2, 16, 2, 16}));
}

TEST_F(Markers, ADoubleClickOffersAnUnknownWordAsAUnit) {
    Start("  12 Fuder\n", Mode::Menge);
    Mark(1, 2, 12);
    // One answer is enough for two double clicks: after the first the word is a known unit and is
    // marked without a question.
    s.host.answers = {MessageAnswer::Yes};
    DoubleClick(8, 1);
    EXPECT_EQ(Marked(1, ScanMarkCode::Einheit), ".....Fuder");
    EXPECT_EQ(view.Caret().Column(), 11);
    DoubleClick(8, 1);
    EXPECT_EQ(s.host.Transcript(), "Soll \"Fuder\" als Einheit definiert werden?");
}

TEST_F(Markers, PricesTeachTheirTextsAndAFaultyExampleChangesNothing) {
    Start("EP 1.234,50 GP 12.345,00 EUR\n1 2 3\nnur EP\n1 " + std::string(35, 'x') + "\n", Mode::Preise);
    const std::pair<int, const char*> refusals[] = {{2, "zuviele"}, {3, "keine gültigen"}, {4, "max. 35"}};
    for (const auto& [line, text] : refusals) {
        Mark(line, 1, 40);
        EXPECT_THAT(Status(), HasSubstr(text));
    }
    EXPECT_FALSE(s.Doc().Format().IsModified());

    // The texts around the two numbers are learned by their place: before the first, between the
    // two and behind the second.
    Mark(1, 1, 30);
    EXPECT_EQ(Form().priceTextBeforeEp.View(), "EP");
    EXPECT_EQ(Form().priceTextAfterEp.View(), "GP");
    EXPECT_EQ(Form().priceTextAfterGp.View(), "EUR");
    EXPECT_EQ(s.Doc().GetLine(1)->totalPrice, 12345.0);
}

TEST_F(Markers, ARangeOfLinesAtAPageBreakGivesHeaderAndFooter) {
    const std::string page = test::Repeated("Text\n", 6);
    const struct {
        int first, last;
        const char* status;
    } cases[] = {{5, 7, "Kopfzeilen: 1 Fußzeilen: 2"},
                 {7, 8, "Kopfzeilen: 2 Fußzeilen: 0"},
                 {17, 19, "Kopfzeilen: 0 Fußzeilen: 2"},
                 {2, 4, "keinen Seitenwechsel"},
                 {6, 13, "mehr als einen"},
                 {19, 19, "keinen Seitenwechsel"}};
    for (const auto& [first, last, status] : cases) {
        Start(page + "\f" + page + "\f" + page, Mode::KopfFuss);
        Drag(At(1, first), At(5, last));
        EXPECT_THAT(Status(), HasSubstr(status)) << first;
    }

    Drag(At(1, 6), At(5, 7));
    Click(3, 13);
    EXPECT_EQ(Selected(), (CScanDocRect{12, 14, -1, -1}));
    Drag(TopOf(12), TopOf(11));
    EXPECT_EQ(Status(), "Kopfzeilen: 1 Fußzeilen: 2");
    // The lower edge is pulled above the page break and the block collapses, which removes header
    // and footer alike.
    Drag(TopOf(14), TopOf(9));
    EXPECT_EQ(Form().headerLines + Form().footerLines, 0);
}

TEST_F(Markers, APatternGoesToItsDialogAndItsEntryEndsWithItsRectangle) {
    Start("   nur Bedarf\nx  nur Bedarf  x\n" + std::string(40, 'x') + "\n", Mode::PosArt);
    Mark(3, 1, 36);
    EXPECT_THAT(Status(), HasSubstr("max. 35"));
    Mark(1, 1, 2);
    EXPECT_THAT(Status(), HasSubstr("keine gültigen"));
    // The text stands alone in its line, so the offered entry demands blanks on both sides.
    Mark(1, 4, 13);
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(offered[0].text, "nur Bedarf");
    EXPECT_EQ(offered[0].options, Option::BlanksBefore | Option::BlanksBehind);
    EXPECT_EQ(Selected(), (CScanDocRect{1, 2, 4, 14}));
    // Pulling the right edge past the left closes the rectangle, and the entry that the callback
    // had added goes with it.
    MoveEdge(1, 14, 1);
    EXPECT_EQ(CountKindEntries(Form()), 0);

    SetIgnoreEntry(Form(), 0, {.text = "nichts"});
    SetIgnoreEntry(Form(), 1, {.text = "Bedarf", .options = Option::IgnoreToEnd});
    // The entries were written straight into the record, so the lines must be recognized again
    // before a click can find them.
    s.Doc().OnFormatChanged();
    view.SetMarkMode(Mode::TextIgnore);
    Click(16, 2);
    Click(9, 1);
    EXPECT_EQ(Selected(), (CScanDocRect{1, 2, 8, 14}));
    // Widening the rectangle from column 8 to 4 takes "nur " into the text. The entry is offered
    // again with its options kept, and index 1 shows that it is still the second one.
    MoveEdge(1, 8, 4);
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_EQ(offered[1].text, "nur Bedarf");
    EXPECT_EQ(offered[1].options, Option::IgnoreToEnd);
    EXPECT_EQ(s.Doc().Format().State().selectedIgnore, 1);
}

TEST_F(Markers, ShortTextSnapsToWordsAndFollowsItsEdges) {
    constexpr ScanMarkCode kCode = ScanMarkCode::KurztextByUser;
    Start("Boden abtragen und lagern\nZaun setzen\n", Mode::Kurztext);
    // Columns 6 to 9 touch only "abtragen", so the mark grows to that whole word, 7 to 14.
    Mark(1, 6, 9);
    EXPECT_EQ(Marked(1, kCode), "......abtragen...........");
    MoveEdge(1, 15, 19);
    // Edges moved by hand do not snap: the mark now starts in the middle of the word, at column 9.
    MoveEdge(1, 7, 9);
    EXPECT_EQ(Marked(1, kCode), "........tragen und.......");

    DoubleClick(8, 2);
    EXPECT_EQ(Marked(2, kCode), ".....setzen");
    // Column 19 lies just behind the mark, and the double click still clears it. The mark of the
    // other line is not affected.
    DoubleClick(19, 1);
    EXPECT_EQ(Marked(1, kCode), std::string(25, '.'));
    EXPECT_EQ(Marked(2, kCode), ".....setzen");

    s.Doc().ShortTextOptions().wholeWords = false;
    Mark(1, 4, 8);
    EXPECT_EQ(Marked(1, kCode), "...en ab.................");
    s.host.answers = {MessageAnswer::Yes};
    RemoveShortTextMarks(view);
    EXPECT_EQ(Marked(2, kCode), "...........");
    EXPECT_EQ(view.GetMarkMode(), Mode::Standard);
}

TEST_F(Markers, HintTextIsABlockThatScrollsTheViewAndNeverAddsALine) {
    constexpr ScanMarkCode kCode = ScanMarkCode::Hinweistext;
    Start(test::Repeated("abcdefgh\n", 600), Mode::Hinweistext);
    Marker().OnLButtonDown(At(3, 2));
    for (int move = 0; move < 700; ++move) {
        Marker().OnMouseMove({At(7, 1).x, 500});
    }
    Marker().OnLButtonUp({At(7, 1).x, 500});
    EXPECT_EQ(s.Doc().GetLineCount(), 600);
    EXPECT_EQ(Selected(), (CScanDocRect{2, 601, 3, 7}));

    MoveEdge(590, 7, 6);
    EXPECT_EQ(Marked(2, kCode), "..cde...");
    DoubleClick(4, 590);
    EXPECT_EQ(Marked(2, kCode), "........");

    Drag(At(1, 590), At(5, 591));
    // The first removal is declined and the marks must stay; the second is confirmed.
    s.host.answers = {MessageAnswer::No, MessageAnswer::Yes};
    RemoveHintMarks(view);
    EXPECT_EQ(Marked(591, kCode), "abcd....");
    RemoveHintMarks(view);
    EXPECT_EQ(Marked(591, kCode), "........");
}

TEST(ColorTable, TakesOnlySoundUserColoursAndKeepsThemWhileTheyAreOff) {
    const test::TempDir folder;
    const os::IniFile profile(folder / "user.ini");
    // Six numbers give the text colour and then the background. The next two entries are faulty,
    // one with 256 as a component and one with only five numbers, and must fall back to the
    // default colours as a whole.
    profile.Set("Farben", "PositionsTexte", "10 20 30 40 50 60");
    profile.Set("Farben", "Positionen", "1 2 3 4 5 256");
    profile.Set("Farben", "Preise", "1 2 3 4 5");
    ScanColorTable first(profile);
    EXPECT_EQ(profile.Get("Farben", "Benutzerfarben verwenden"), "0");
    EXPECT_EQ(first.GetBackColor(ScanMarkCode::PosText), (ScanColor{255, 255, 0}));
    // Passes the default colours with the switch off. This must not overwrite the user's colours
    // in the profile, as the second table finds them again once the switch is on.
    first.SetUserColors(ScanColorTable::DefaultColors(), false);

    profile.Set("Farben", "Benutzerfarben verwenden", "1");
    const ScanColorTable second(profile);
    // The Fixed flag does not take part in the lookup; the colour is that of the plain code.
    EXPECT_EQ(second.GetTextColor(ScanMarkCode::PosText | ScanMarkCode::Fixed), (ScanColor{10, 20, 30}));
    EXPECT_EQ(second.GetBackColor(ScanMarkCode::OZ), (ScanColor{0, 255, 255}));
    EXPECT_EQ(second.GetBackColor(ScanMarkCode::Gesamtpreis), (ScanColor{166, 202, 240}));
}

}  // namespace
