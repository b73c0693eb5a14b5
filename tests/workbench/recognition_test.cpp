/*
 * Checks how printed lines are split into marked columns. A test sets up a format record, passes a
 * line through Scan and compares the result as a picture with one letter per column, along with
 * the line's flags and the values read from it. The fixture holds the format, the units and the
 * recognizer, and a test changes the shared record between scans, so each setting lasts until it
 * is overwritten. The closing tests leave the recognizer out and compare the number scanner with
 * regular expressions and with the general reading of a number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "base/number_text.h"
#include "formatdb/format_db.h"
#include "lvmodel/elements/element.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "workbench/format/built_in_formats.h"
#include "workbench/format/format_entries.h"
#include "workbench/format/scan_format.h"
#include "workbench/recognition/line_recognizer.h"
#include "workbench/recognition/numbers.h"
#include "workbench/units/unit_list.h"

namespace {

using Flags = ScanLineFlags;
using Mark = ScanMarkCode;
using Option = ScanEntryOption;

// One letter per column, to be read below the line's text.
std::string Picture(const ScanLineRecord& line) {
    // A colour group without a letter makes at() throw, so an unexpected mark fails the test
    // instead of passing for a blank.
    static const std::map<int, char> kLetters{{0x00, ' '}, {0x08, 'L'}, {0x10, 't'}, {0x11, 'k'}, {0x18, 'P'},
                                              {0x20, 'A'}, {0x29, 'E'}, {0x2A, 'M'}, {0x30, 'O'}, {0x39, 'i'},
                                              {0x3A, '~'}, {0x3B, 'F'}, {0x3C, 'K'}};
    std::string picture;
    // Columns count from 1. Marks behind textLength don't show in the picture, so tests that care
    // about them compare whole records instead.
    for (int column = 1; column <= line.textLength; ++column) {
        picture += kLetters.at(ColourGroupOf(line.GetMark(column)));
    }
    return picture;
}

// The fixture is its own line counter. GoogleTest builds a new one for each test, so settings in
// form never pass from one test to the next, but they do pass from one case to the next inside a
// test.
class Recognition : public testing::Test, public ScanLineCounter {
protected:
    // Units come from a file on disk, because a quantity counts only with a known unit. The
    // separators are set for numbers such as 1.250,00; a test that calls SetRecord replaces them
    // along with the rest of the record.
    Recognition() {
        units.SetFile(test::SourcePath("data/supplement/Einheit.fmt"));
        units.LoadUnits();
        form.priceDecimal = ',';
        form.priceThousands = '.';
    }

    int GetLineCount() const override { return 1000; }

    static ScanLineRecord Line(std::string_view text, int pageLine = 10) {
        ScanLineRecord line{.lineNo = 10, .pageLine = pageLine, .pageLines = 60};
        line.SetText(text);
        return line;
    }

    // Works on a copy and returns it, so the caller's line keeps its earlier marks unless the
    // result is assigned back. Prepare runs before each recognition because tests alter the record
    // between scans.
    ScanLineRecord Scan(ScanLineRecord line) {
        format.Prepare();
        EXPECT_TRUE(recognizer.RecognizeLine(line));
        return line;
    }

    ScanLineRecord Scan(std::string_view text) { return Scan(Line(text)); }

    // Also tells the recognizer the last column that may carry a mark. The caller must give a true
    // bound, since marks behind it need not be looked at.
    ScanLineRecord Scan(ScanLineRecord line, int markedColumns) {
        format.Prepare();
        EXPECT_TRUE(recognizer.RecognizeLine(line, markedColumns));
        return line;
    }

    // Takes pointers to members, so that one helper serves each pair of first and last columns in
    // the record.
    void SetColumns(std::int32_t ScanFormRecord::*first, std::int32_t ScanFormRecord::*last, ColumnRange columns) {
        form.*first = columns.first;
        form.*last = columns.last;
    }

    // Both ranges may be the same. Number and unit then share the columns and have to be told
    // apart by their content.
    void SetQuantityColumns(ColumnRange quantity, ColumnRange unit) {
        SetColumns(&ScanFormRecord::quantityFirst, &ScanFormRecord::quantityLast, quantity);
        SetColumns(&ScanFormRecord::unitFirst, &ScanFormRecord::unitLast, unit);
    }

    void SetTextColumns(ColumnRange text) { SetColumns(&ScanFormRecord::textFirst, &ScanFormRecord::textLast, text); }
    void SetPriceColumns(ColumnRange prices) {
        SetColumns(&ScanFormRecord::priceFirst, &ScanFormRecord::priceLast, prices);
    }

    // Text and prices anywhere in the first 80 columns, an OZ in the first four.
    void SetTextPriceAndOzColumns() {
        SetTextColumns({1, 80});
        SetPriceColumns({1, 80});
        form.ozFirst = 1;
        form.ozLast = 4;
    }

    // The order of the members matters: format is built from database, form refers into format,
    // and recognizer is built from format and units, so each has to be declared after what it
    // uses.
    ScriptedHost host;
    CKavroDbFormat database;
    CScanFormat format{database, os::IniFile(test::HomePath() / "user.ini")};
    // A reference to the record inside format, not a copy. Tests go on writing through it after
    // SetRecord, so it must stay bound to the record in use.
    ScanFormRecord& form = format.Record();
    UnitList units;
    LineRecognizer recognizer{format, units, *this};
};

TEST_F(Recognition, ReadsATenderInTheCatalogueFormat) {
    // Replaces the whole record, so the columns, price texts and separators below come from the
    // first built-in format.
    format.SetRecord(BuiltInFormats().front());

    // The _ansi texts hold one byte per character, so that ü and ² take one column each and the
    // pictures line up.
    const ScanLineRecord position = Scan("01 01 0020     Baugrube für Gründung"_ansi);
    EXPECT_EQ(Picture(position), "OOOOOOOOOO     ttttttttttttttttttttt");
    EXPECT_EQ(position.oz.View(), "01 01 0020");
    EXPECT_EQ(position.lineFlags, Flags::Oz | Flags::Text);

    // The words EP, GP and Euro are marked as price along with their numbers, while the blanks
    // between them stay unmarked.
    const ScanLineRecord amounts =
        Scan("               1.100,500 m²                                    EP 12,50 GP 1.250,00 Euro"_ansi);
    EXPECT_EQ(Picture(amounts),
              "               MMMMMMMMM EE                                    PP PPPPP PP PPPPPPPP PPPP");
    EXPECT_EQ(amounts.lineFlags, Flags::Quantity | Flags::UnitPrice | Flags::TotalPrice);
    EXPECT_EQ(amounts.quantity, 1100.5);
    EXPECT_EQ(amounts.unit.View(), "m²"_ansi);
    EXPECT_EQ(amounts.unitPrice, 12.5);
    EXPECT_EQ(amounts.totalPrice, 1250);

    // The phrase has to end at a blank: with a question mark in that place the line is ordinary
    // text. In the line after that, a leading # keeps even "12 m2" from being read.
    EXPECT_EQ(Scan("               *** Bedarfsposition mit GB ").lineFlags, Flags::BedarfMitGB);
    EXPECT_EQ(Scan("               *** Bedarfsposition mit GB?").lineFlags, Flags::Text);
    EXPECT_EQ(Scan("#comment       12 m2").lineFlags, Flags::None);
    // None of the scans above may have made the host show or ask anything.
    EXPECT_EQ(host.Transcript(), "");
}

TEST_F(Recognition, HeadersAndFootersTakeWholeLines) {
    form.headerLines = 3;
    form.footerLines = 2;
    SetTextColumns({1, 80});
    for (const auto& [pageLine, picture] : {std::pair{3, "KK"}, {4, "tt"}, {58, "tt"}, {59, "FF"}}) {
        EXPECT_EQ(Picture(Scan(Line("ab", pageLine))), picture) << pageLine;
    }

    // Calls the recognizer directly, because Scan expects success. A line behind the last one is
    // refused and stays unmarked.
    ScanLineRecord behindTheEnd{.lineNo = GetLineCount() + 1, .pageLine = 61, .pageLines = 60};
    EXPECT_FALSE(recognizer.RecognizeLine(behindTheEnd));
    EXPECT_EQ(behindTheEnd.GetMark(1), Mark::None);
}

TEST_F(Recognition, IgnoresLeadersUnlessTheFormatKeepsThem) {
    SetTextColumns({1, 80});
    // The two points right after "a" stay text, while the points in columns 7 to 12 go as one row,
    // blanks included. Three dashes are a leader too, but two equals signs are not.
    const std::string_view text = "a.. b . . .. 12 --- ==";
    EXPECT_EQ(Picture(Scan(text)), "tttttt~~~~~~tttt~~~ttt");
    form.SetOption(ScanFormatOption::KeepLeaders, true);
    EXPECT_EQ(Picture(Scan(text)), "tttttttttttttttttttttt");
}

TEST_F(Recognition, ARowOfDashesLeavesAPriceItsSign) {
    SetPriceColumns({1, 80});
    // A blank after the row makes the last dash a minus, giving -120. Where the dashes run up to
    // the digits, or continue at the same spacing as in "- - - - -120,00", the last one belongs to
    // the row and the price is 120.
    EXPECT_EQ(Scan("Nachlass ------ -120,00").unitPrice.Get(), -120);
    EXPECT_EQ(Scan("Zulage ---------120,00").unitPrice.Get(), 120);
    EXPECT_EQ(Scan("Zulage - - - - -120,00").unitPrice.Get(), 120);
}

TEST_F(Recognition, IgnoresTextsByTheirMode) {
    // The line has "xy" in columns 4 and 5 and "XY" in 9 and 10. Ignoring from the start works for
    // each hit in turn: the first takes columns 2 to 5, the second 7 to 10, and the blank between
    // them stays unmarked. BlanksBefore finds nothing, as other text precedes both hits.
    const std::pair<std::uint16_t, const char*> cases[] = {
        {Option::IgnoreLine, " iiiiiiiiiii"},
        {Option::IgnoreText, "   ii   ii  "},
        {Option::IgnoreFromStart, " iiii iiii  "},
        {Option::IgnoreToEnd, "   iiiiiiiii"},
        {Option::IgnoreText | Option::CaseSensitive, "   ii       "},
        {Option::IgnoreText | Option::InColumn, "        ii  "},
        {Option::IgnoreText | Option::BlanksBefore, "            "},
    };
    for (const auto& [options, picture] : cases) {
        // Column 9 is set in each case but counts only with InColumn; plain IgnoreText still finds
        // the hit in column 4.
        SetIgnoreEntry(form, 1, {.text = "xy", .options = options, .column = 9});
        const ScanLineRecord line = Scan(" a xy b XY c");
        EXPECT_EQ(Picture(line), picture) << options;
    }
    SetIgnoreEntry(form, 1, {.text = "Seite #+", .options = Option::Mask});
    EXPECT_EQ(Scan("Seite 12").GetMark(1), WithVariant(Mark::TextIgnore, 2));
}

TEST_F(Recognition, AnEmptyEntryEndsTheIgnoreListButNotTheKinds) {
    // Entry 1 is left empty, so the ignore entry behind it is not reached and "Wahl" remains
    // available as a kind. Kind entry 1 is empty as well, yet entry 2 still applies and gives the
    // line its flags.
    SetIgnoreEntry(form, 2, {.text = "Wahl"});
    SetKindEntry(form, 0, {.text = "Wahl"});
    SetKindEntry(form, 2, {"Wahl", Option::OfPreviousPosition, 0, ScanPositionKind::Alternativposition});
    const ScanLineRecord line = Scan("zur Wahl");
    EXPECT_EQ(Picture(line), "    AAAA");
    EXPECT_EQ(line.lineFlags, Flags::Alternativposition | Flags::KindOfPrevious);

    // An unclosed bracket is no valid mask. The scan still succeeds, but no column is marked and
    // the host receives a single message.
    SetIgnoreEntry(form, 1, {.text = "(", .options = Option::Mask});
    EXPECT_EQ(Picture(Scan("zur Wahl")), "        ");
    EXPECT_EQ(host.messages.size(), 1U) << "a faulty text is reported once";
}

// Signs that set a kind's word off on its side of the line go with it; a sign within the sentence stays text.
TEST_F(Recognition, SignsAroundAKindWordAreTheKindsToo) {
    SetKindEntry(form, 0, {.text = "Wahl", .kind = ScanPositionKind::Alternativposition});
    // Stars on both sides and a pair of brackets join the word's mark. In "a - Wahl" the dash has
    // a word before it, so only columns 5 to 8 are marked.
    EXPECT_EQ(Picture(Scan("  *** Wahl ***")), "  AAAAAAAAAAAA");
    EXPECT_EQ(Picture(Scan("  (Wahl)")), "  AAAAAA");
    EXPECT_EQ(Picture(Scan("a - Wahl")), "    AAAA");
}

TEST_F(Recognition, AnythingInTheOzColumnsIsAnOzUnlessItBeginsTooLate) {
    SetColumns(&ScanFormRecord::ozFirst, &ScanFormRecord::ozLast, {1, 13});
    // The blanks around the entry and the lone point in column 12 are dropped, and "x" in column
    // 14 is outside the range. Any word will do, as "Summe" shows, but a point alone gives no OZ.
    EXPECT_EQ(Scan("01.02.0010 . x").oz.View(), "01.02.0010");
    EXPECT_EQ(Scan("     Summe").oz.View(), "Summe");
    EXPECT_EQ(Scan(" . ").lineFlags, Flags::None);

    form.SetOption(ScanFormatOption::OzBeforeLimit, true);
    // The entry has to begin before the limit column: with a limit of 5, a "1" in column 4 counts
    // and one in column 5 does not.
    form.ozColumnLimit = 5;
    EXPECT_EQ(Scan("   1").lineFlags, Flags::Oz);
    EXPECT_EQ(Scan("    1").lineFlags, Flags::None);
}

TEST_F(Recognition, AQuantityNeedsAKnownUnit) {
    constexpr ColumnRange kShared{1, 16};
    const struct {
        ColumnRange quantityColumns;
        ColumnRange unitColumns;
        bool variableMargin;
        const char* text;
        const char* picture;
        double quantity;
    } cases[] = {
        {kShared, kShared, false, " -12,5M2", " MMMMMEE", -12.5},
        {kShared, kShared, false, "12,5 xyz", "        ", 0},
        {kShared, kShared, false, "   psch", "   EEEE", 0},
        {kShared, kShared, false, "3 m Rohr", "        ", 0},
        {kShared, kShared, true, "3 m Rohr", "M E     ", 3},
        {kShared, kShared, true, "3 lfd. m Rohr", "M EEEEEE     ", 3},
        {{1, 5}, {6, 9}, false, "1.000 t", "MMMMM E", 1000},
        {{1, 5}, {6, 9}, false, "ca.   t", "       ", 0},
        {{1, 5}, {6, 9}, false, "      t", "      E", 0},
        {{4, 9}, {1, 3}, false, "kg  7", "EE  M", 7},
    };
    for (const auto& c : cases) {
        SetQuantityColumns(c.quantityColumns, c.unitColumns);
        // Set in each pass, on or off, since the record keeps the option from the case before.
        form.SetOption(ScanFormatOption::VariableUnitMargin, c.variableMargin);
        const ScanLineRecord line = Scan(c.text);
        EXPECT_EQ(Picture(line), c.picture) << c.text;
        EXPECT_EQ(line.quantity, c.quantity) << c.text;
        // The flag goes with the unit, not with the number: it is expected exactly where the
        // picture has an E.
        EXPECT_EQ(line.Has(Flags::Quantity), std::string_view(c.picture).find('E') != std::string_view::npos) << c.text;
    }
}

TEST_F(Recognition, ThePriceTextsDecideWhichNumbersArePrices) {
    // Gives 0 for a price whose flag is missing, so that one pair shows both the values and which
    // prices were found.
    const auto prices = [this](std::string_view text) {
        const ScanLineRecord line = Scan(text);
        return std::pair{line.Has(Flags::UnitPrice) ? line.unitPrice.Get() : 0,
                         line.Has(Flags::TotalPrice) ? line.totalPrice.Get() : 0};
    };
    SetPriceColumns({3, 40});
    // The 9 is in column 1, outside the price columns. The 7 in column 3 is inside, yet the last
    // two numbers become the prices. A single number is the unit price.
    EXPECT_EQ(prices("9 7 12,50 -1.125,00"), std::pair(12.5, -1125.0));
    EXPECT_EQ(prices("9 12,50"), std::pair(12.5, 0.0));

    format.SetRecord(BuiltInFormats().front());
    // Takes the OZ columns away, because the texts below begin in column 1.
    form.ozFirst = 0;
    SetPriceColumns({1, 40});
    EXPECT_EQ(prices("EP 2 Euro GP 6 Euro"), std::pair(2.0, 6.0));
    // In this format a total price needs its "Euro" too, so the 6 is dropped. A number without a
    // price text before it, such as the 100 in "DN 100", is skipped, and a word between "EP" and
    // its number leaves the line without prices.
    EXPECT_EQ(prices("EP 2 GP 6"), std::pair(2.0, 0.0));
    EXPECT_EQ(prices("DN 100 EP 2"), std::pair(2.0, 0.0));
    EXPECT_EQ(prices("EP ca. 2 GP 6 Euro"), std::pair(0.0, 0.0));
}

// In a print the running text reaches into the price columns. Its digits stay where they are.
TEST_F(Recognition, DigitsThatRunOnIntoTheTextAreNoPrice) {
    SetTextColumns({10, 80});
    SetPriceColumns({45, 80});
    struct Case {
        std::string_view text;
        std::string_view picture;
    };
    // The price columns begin at 45. "12.345,00" starts in column 42 and is cut by that border, so
    // it stays text, whereas the numbers after "Mauerwerk" stand apart behind a wide gap and are
    // prices.
    constexpr Case kCases[] = {
        {"         Ortbeton Aussenwand D 24cm Stahlbeton C35/45",
         "         tttttttttttttttttttttttttttttttttttttttttttt"},
        {"         Normalbeton C 20/25 DIN EN 206-1, DIN 1045-2",
         "         tttttttttttttttttttttttttttttttttttttttttttt"},
        {"         Kalksandstein-Innenwand RDK 1,8 D 11,5cm", "         tttttttttttttttttttttttttttttttttttttttt"},
        {"         Nur die Preisspalten schneiden  12.345,00", "         ttttttttttttttttttttttttttttttttttttttttt"},
        {"         Mauerwerk                                  12,50     125,00",
         "         ttttttttt                                  PPPPP     PPPPPP"},
        // A comma of the sentence ends a number, and a sentence runs on from the text columns to its numbers.
        {"         Kalksandstein nach Norm, Festigkeit DIN V 106, KS-R",
         "         ttttttttttttttttttttttttttttttttttttttttttttttttttt"},
        {"         Gerueste stellt der Bauherr, Vorhaltedauer 12 Wochen, mehr als 2 m",
         "         tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"},
        {"         Kabel in den Graben verlegen, Typ NYY 3 x 1.5",
         "         ttttttttttttttttttttttttttttttttttttttttttttt"},
    };
    for (const Case& c : kCases) {
        const ScanLineRecord line = Scan(c.text);
        EXPECT_EQ(Picture(line), c.picture) << c.text;
        EXPECT_EQ(line.Has(Flags::UnitPrice), c.picture.find('P') != std::string_view::npos) << c.text;
    }
    // A currency sign right behind the number or brackets around it do not stop it from being a
    // price.
    const ScanLineRecord bracketed = Scan("         Alternative                           12,50€    (125,00)"_ansi);
    EXPECT_EQ(std::pair(bracketed.unitPrice.Get(), bracketed.totalPrice.Get()), std::pair(12.5, 125.0));
}

TEST_F(Recognition, FixedMarksStayAndGiveTheirFlags) {
    SetTextColumns({1, 80});
    SetPriceColumns({1, 80});
    SetKindEntry(form, 0, {.text = "x", .kind = ScanPositionKind::Textposition});
    ScanLineRecord line = Line("Alt kurz 2,50 5,00 x 9");
    // The marks are set before the scan, as if by hand. KurztextByUser stays in place without the
    // Fixed bit. The price marks include the blank before each number, and the values are still
    // read from them.
    SetLineMarks(line.marks, 1, 3, Mark::Alternativposition | Mark::Fixed);
    SetLineMarks(line.marks, 5, 8, Mark::KurztextByUser);
    SetLineMarks(line.marks, 9, 13, Mark::Einheitspreis | Mark::Fixed);
    SetLineMarks(line.marks, 14, 18, Mark::Gesamtpreis | Mark::Fixed);

    line = Scan(line);
    // The "x" would be a kind and the 9 a price, but the fixed marks already supply both, so
    // columns 20 to 22 become text.
    EXPECT_EQ(Picture(line), "AAA kkkkPPPPPPPPPP ttt");
    EXPECT_EQ(line.unitPrice, 2.5);
    EXPECT_EQ(line.totalPrice, 5);

    // Scans the line that was already recognised. Without text columns its earlier text marks have
    // to vanish, while the marks set by hand and their flags remain.
    SetTextColumns({0, 0});
    line = Scan(line);
    EXPECT_EQ(Picture(line), "AAA kkkkPPPPPPPPPP    ");
    EXPECT_EQ(line.lineFlags, Flags::Alternativposition | Flags::ShortText | Flags::UnitPrice | Flags::TotalPrice);
}

// An imported line of text lies wholly under one fixed mark.
TEST_F(Recognition, ALineUnderOneFixedMarkTakesItsFlagsFromIt) {
    SetTextPriceAndOzColumns();
    const struct {
        Mark mark;
        Flags flags;
    } cases[] = {
        {Mark::Kurztext, Flags::ShortText},
        {Mark::PosText | Mark::Fixed, Flags::LongText},
        {Mark::HinweisKurztext, Flags::HintText},
        {Mark::Textposition | Mark::Fixed, Flags::Textposition},
        {Mark::Gesamtpreis | Mark::Fixed, Flags::TotalPrice},
        {Mark::Einheit | Mark::Fixed, Flags::None},
    };
    for (const auto& [mark, flags] : cases) {
        ScanLineRecord line = Line("     12,50 Stück"_ansi);
        SetLineMarks(line.marks, 6, 16, mark);
        line = Scan(line);
        EXPECT_EQ(line.lineFlags, flags) << ValueOf(mark);
        EXPECT_EQ(line.GetMarkRun(6), (ColumnRange{6, 16})) << ValueOf(mark);
        // Only the total price mark has its number read. 12.5 comes out although "Stück" lies
        // under the same mark.
        EXPECT_EQ(line.totalPrice, flags == Flags::TotalPrice ? 12.5 : 0) << ValueOf(mark);

        // Text outside the fixed columns is recognised as ever, and a header is a header.
        line.SetText("1.2  12,50 Stück"_ansi);
        // The new text puts "1.2" into the OZ columns while the marks on columns 6 to 16 stay, so
        // the OZ flag is added to the mark's own.
        EXPECT_EQ(Scan(line).lineFlags, Flags::Oz | flags) << ValueOf(mark);
        line.pageLine = 1;
        form.headerLines = 1;
        line = Scan(line);
        EXPECT_EQ(std::pair(line.lineFlags, line.GetMark(1)), std::pair(Flags::None, Mark::Kopf)) << ValueOf(mark);
        EXPECT_EQ(line.GetMark(6), mark);
        form.headerLines = 0;
    }
}

// Recognition reads a line up to its length: what stands behind it changes nothing.
TEST_F(Recognition, TextBehindTheLengthOfALineIsNotRead) {
    // A named string, because the cases hold only views and the text has to outlive them.
    const std::string kWholeLine(kScanLineColumns, 'y');
    SetTextPriceAndOzColumns();
    const struct {
        std::string_view text;
        int length;
        int fixedColumns;  // under a fixed mark, from column 1
    } cases[] = {
        {"1.2  12,50 Stück 99,00 x", 16, 0},
        {"     x   7,00", 6, 0},
        {"Text        99,00", 4, 4},
        {"Text  und mehr Text", 4, 0},
        {"1.2  7,00 Stück    1,00", 17, 0},
        {kWholeLine, 33, 16},
        {"   12,50", 0, 0},
    };
    for (const auto& [text, length, fixedColumns] : cases) {
        ScanLineRecord line = Line(text);
        // Has to come before the copy, so that both lines start with the same marks. With 0 fixed
        // columns the range is empty.
        SetLineMarks(line.marks, 1, fixedColumns, Mark::PosText | Mark::Fixed);
        ScanLineRecord cut = line;
        cut.SetText(text.substr(0, length));
        // Shortens only the length and leaves the rest of the text in the buffer, whereas cut has
        // that rest removed.
        line.textLength = length;

        line = Scan(line);
        cut = Scan(cut);
        // The texts differ behind the length by design. Making them equal lets the comparison of
        // bytes cover everything else in the record, marks and values included.
        cut.text = line.text;
        EXPECT_EQ(std::memcmp(&line, &cut, sizeof line), 0) << text << " cut at " << length;
        EXPECT_EQ(line.lineFlags, cut.lineFlags) << text;
    }
}

// The store tells where the marks of a line end; behind that, there is nothing to clear or to take.
TEST_F(Recognition, ALineIsRecognisedAlikeWhereTheEndOfItsMarksIsKnown) {
    SetTextPriceAndOzColumns();
    const struct {
        ColumnRange columns;
        Mark mark;
    } cases[] = {
        {{1, 4}, Mark::PosText | Mark::Fixed},
        {{30, 35}, Mark::Preise},
        {{6, 17}, Mark::Kurztext},
        {{250, 256}, Mark::Gesamtpreis | Mark::Fixed},
        {{16, 16}, Mark::Menge},
        {{1, 0}, Mark::None},
        // All fixed, and fixed up to a column amid the text.
        {{1, 34}, Mark::PosText | Mark::Fixed},
        {{1, 20}, Mark::Kurztext | Mark::Fixed},
    };
    for (const auto& [columns, mark] : cases) {
        ScanLineRecord line = Line("1.2  12,50 Stück   x    99,00 Euro"_ansi);
        SetLineMarks(line.marks, columns.first, columns.last, mark);
        const ScanLineRecord whole = Scan(line);
        // The last marked column is the tightest true bound. Comparing whole records also covers
        // the marks behind the text.
        const ScanLineRecord bounded = Scan(line, columns.last);
        EXPECT_EQ(std::memcmp(&whole, &bounded, sizeof whole), 0) << columns.first << '-' << columns.last;
    }
}

TEST_F(Recognition, TaggedInformationIsNoText) {
    SetTextColumns({1, 80});
    const ScanLineRecord line = Scan("  <Unterbeschreibung> 01");
    // The text columns cover the line, yet there is no text flag: the value "01" belongs to the
    // element and can be read back from the recognised line.
    EXPECT_EQ(line.lineFlags, Flags::LvElement | Flags::SubDescription);
    const auto element = ScanLvElementFromLine(line);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetValue(), "01");
    EXPECT_EQ(element->GetLine(), line.lineNo);

    form.SetOption(ScanFormatOption::KeepLeadingBlanks, true);
    // Only the tag itself, columns 4 to 15, is marked as an element here. The words around it are
    // text, and with the option set so is the blank in column 1.
    EXPECT_EQ(Picture(Scan(" a <Beauftragt> b")), "tttLLLLLLLLLLLLtt");
}

// The scanner stands in for these expressions, which define what a number is.
TEST(NumberNotation, FindsWhatItsRegularExpressionFinds) {
    // Each notation gives the decimal sign first and the thousands separator second; '\0' means
    // there is none. Groups need not have three digits, so "1.1.1" is one number.
    const std::pair<NumberNotation, const char*> cases[] = {
        {{',', '.'}, R"(-?([0-9]+\.)*[0-9]+,?[0-9]*)"},
        {{'.', ' '}, R"(-?([0-9]+ )*[0-9]+\.?[0-9]*)"},
        {{'\0', '\0'}, "-?([0-9]+)*[0-9]+[0-9]*"},
    };
    constexpr std::string_view kAlphabet = "1.,- ";
    for (const auto& [notation, expression] : cases) {
        const VunRegExpHandle pattern = VunRegExpCompile(expression);
        // Runs through all 15625 texts of six characters by reading the counter as a number in
        // base 5, lowest digit first: 7 is 2 and then 1, followed by zeros, which gives ",.1111".
        for (int combination = 0; combination < 5 * 5 * 5 * 5 * 5 * 5; ++combination) {
            std::string text;
            for (int rest = combination; text.size() < 6; rest /= 5) {
                text += kAlphabet[rest % 5];
            }
            // Both searches advance together, each starting again behind its last hit. A mismatch
            // ends the test at once, and after the last match the scanner must find nothing more
            // either.
            ColumnRange number = notation.FindNumber(text);
            for (auto match = pattern->SearchFirst(text); match; match = pattern->SearchNext()) {
                ASSERT_EQ(number, (ColumnRange{match->first, match->last})) << text;
                number = notation.FindNumber(text, number.last + 1);
            }
            ASSERT_FALSE(number) << text;
        }
    }
}

// Read at once or in general, a number has the same value to the last bit, in each notation and around the limits of
// reading at once: 15 digits, a minus, a point at either end, and what follows the number.
TEST(NumberNotation, ReadsEveryNumberAsTheGeneralReadingDoes) {
    // A fixed seed and plain remainders give the same digits on each run and with each standard
    // library, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "12.",
                                        "-12.",
                                        "0.1",
                                        "-.5",
                                        ".5",
                                        "1e5",
                                        "12.5e3",
                                        "+3",
                                        "1.2.3",
                                        "999999999999999",
                                        "9999999999999999",
                                        "0.00000000000001",
                                        "123456789012.345",
                                        "2.5 m3",
                                        "2.5E3",
                                        "2.5e",
                                        "7e-2x",
                                        "3.1.4",
                                        "-4m"};
    // Lengths up to 17 cross the limit of 15 digits. Each sample is added both with a point and as
    // bare digits.
    for (int length = 1; length <= 17; ++length) {
        for (int sample = 0; sample < 40; ++sample) {
            std::string digits;
            for (int index = 0; index < length; ++index) {
                digits += static_cast<char>('0' + random() % 10);
            }
            // Can be 0 or the full length, which gives numbers such as ".123" and "123."
            const std::size_t point = random() % (digits.size() + 1);
            numbers.push_back((sample % 3 == 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point));
            numbers.push_back(digits);
        }
    }
    // "-1234567.5" as "-1.234.567,5", the digits of the whole in threes.
    const auto inGerman = [](std::string text) {
        std::ranges::replace(text, '.', ',');
        const std::size_t start = text.find_first_of("0123456789");
        // Works from the end of the whole digits to the front, so an insertion never shifts a
        // place still to come. In "-1234567,5" the end is 8: points go in at 5 and then at 2,
        // giving "-1.234.567,5". Three digits or fewer get none.
        for (std::size_t end = std::min(text.find_first_not_of("0123456789", start), text.size());
             start != text.npos && end > start + 3; end -= 3) {
            text.insert(end - 3, ".");
        }
        return text;
    };
    for (const std::string& number : numbers) {
        const double expected = LeadingDouble(number);
        // The expected value is read once from the plain form, and all three spellings have to
        // match it. In the last, the blank before "m" is also the thousands separator and must not
        // draw the letter into the number.
        for (const auto& [notation, text] :
             {std::pair{NumberNotation{'.', '\0'}, number}, std::pair{NumberNotation{',', '.'}, inGerman(number)},
              std::pair{NumberNotation{'.', ' '}, number + " m"}}) {
            const double read = notation.Parse(text);
            // Compares bytes because == would accept 0 for -0.
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " " << expected;
        }
    }
}

}  // namespace
