/*
 * Checks the writing, reading and sorting of bills of quantities kept as lines of 88 columns, in
 * the forms B2062 and B2063. The writer tests open a file, put the header, hand over an element's
 * texts and supplements before the element itself, and close; the result is then compared line by
 * line or given to the reader. The reader tests build files by hand, read the header and then the
 * elements until none is left, and compare the errors collected on the way. The last test drives
 * the sorted line store alone, with a std::map as its model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "onorm/lines/onorm_b.h"
#include "onorm/lines/sorted_lines.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/texts.h"

namespace {

using namespace onorm;

// A line of 88 columns with the texts at their first columns.
std::string Line(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(88, ' ');
    for (const auto& [column, text] : fields) {
        // Columns count from 1 as in the record layout, so {13, "N"} lands at index 12 and {79,
        // "1F"} fills columns 79 and 80. A text has to end by column 88: replace() puts in the
        // whole text even where fewer characters are left, which would make the line longer.
        line.replace(column - 1, text.size(), text);
    }
    return line;
}

// Gives the lines without their CRLF and stops at the end mark 0x1A or at the end of the string.
// Each line before that has to end in CRLF, because the next start is computed from the place
// where it was found.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size() && file[at] != '\x1A';) {
        const std::size_t end = file.find("\r\n", at);
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Collects what writer and reader report, in the order of the reports. An import error adds one
// entry to each of the three vectors, so the same index names its text, its place and its field;
// an export error has a text alone.
struct Errors : ExportErrors, ImportErrors {
    void OnExportError(std::string_view text) override { messages.emplace_back(text); }
    void OnImportError(const ReadError& error) override {
        // The error holds views or values of the reader; copies are kept because the tests compare
        // them after reading has gone on.
        messages.emplace_back(error.text);
        where.push_back({error.line, error.firstColumn, error.lastColumn});
        fields.emplace_back(error.field);
    }
    std::vector<std::string> messages;
    std::vector<std::array<int, 3>> where;
    std::vector<std::string> fields;
};

// Sets number and short text and leaves the rest at its defaults, the kind too: the writer finds
// that from the length of the number. Under the mask 11PPPPI "01" is read back as a service group
// and "0100010" as a position.
Position Element(std::string_view oz, std::string_view text = "") {
    Position position;
    position.oz = oz;
    position.text = text;
    return position;
}

// An open writer with the header and the error collector it needs. The constructor writes no
// header yet, so a test can still change header fields before it calls VunLvOnrmExpHeader, and can
// call that again later with new values.
class Writer {
public:
    Writer(const std::filesystem::path& path, Norm norm, std::string_view mask, char priceShares = '1')
        : writer(VunLvOnrmExpCreateAndOpen(path, &errors, norm)) {
        VunLvOnrmExpSetOption(*writer, kOptionOzMask);
        // The defaults come before the mask and the price shares, so that they cannot overwrite
        // them.
        VunLvOnrmExpInitHeader(header);
        header.ozMask = mask;
        header.priceShares = priceShares;
    }
    // Texts are handed over first, because the writer gathers them for the element put next. The
    // position is taken by value: what the writer fills in does not reach the caller, so a test
    // that wants to see the kind found calls VunLvOnrmExpPos itself.
    bool Pos(Position position, std::initializer_list<std::string_view> texts = {}) {
        for (const std::string_view text : texts) {
            VunLvOnrmExpPutText(*writer, TextKind::Whole, text);
        }
        return VunLvOnrmExpPos(*writer, position);
    }
    // Gives the writer away, so nothing can be put through this object afterwards.
    bool Close() { return VunLvOnrmExpClose(std::move(writer)); }

    // Declared before the writer, which is given its address: members are built in this order and
    // destroyed in reverse, so the collector exists for as long as the writer may report to it.
    Errors errors;
    Header header;
    WriterPtr writer;
};

TEST(OnrmWriter, WritesAnB2062LvInKeyOrderWithStructureDigits) {
    const test::TempDir folder;
    Writer out(folder / "lv.dtn", Norm::B2062, "11PPPPI");
    out.header.dateA = "2024.02.01";
    ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));
    Position position = Element("0100011", "Aushub");
    position.quantity = 10;
    position.unit = "m";
    ASSERT_TRUE(out.Pos(position));
    ASSERT_TRUE(out.Pos(Element("01", "Erdarbeiten")));  // written later, sorted in front
    // Six digits, one short of the mask's seven: the position's number without its last digit, the
    // index.
    Position baseText = Element("010001");
    ASSERT_TRUE(out.Pos(baseText));  // neither quantity nor text: nothing to write
    ASSERT_TRUE(out.Close());

    const std::string file = test::ReadFile(folder / "lv.dtn");
    EXPECT_EQ(file.back(), '\x1A');
    // The comparison covers count, order and every column. Header lines have a blank number and so
    // stand first, and "01" padded with blanks sorts before "0100011", since a blank is less than
    // any digit. Of the date 2024.02.01 year and month remain, as 202402 from column 67 on.
    EXPECT_EQ(Lines(file), (std::vector<std::string>{
                               Line({{13, "A"}, {65, "00202402"}}),
                               Line({{13, "B"}, {65, "00"}, {73, "0041G"}}),
                               Line({{5, "01"}, {13, "F"}, {20, "Erdarbeiten"}}),
                               Line({{5, "0100011"}, {13, "N"}, {20, "Aushub"}, {74, "m"}}),
                               Line({{5, "0100011"}, {13, "OT"}, {16, "001"}}),
                               Line({{5, "0100011"}, {13, "PT"}, {16, "001"}}),
                           }));
}

// One pass through the features of B2063: write, check the raw lines, then read everything back.
// The reader delivers elements in file order, not in the order of the calls, so the total that was
// put last is read first.
TEST(OnrmWriter, B2063FileReadsBackWithItsGroupsPricesAndSupplements) {
    const test::TempDir folder;
    const auto path = folder / "lv.dtn";
    {
        Writer out(path, Norm::B2063, "11PPPPI");
        VunLvOnrmExpPutText(*out.writer, TextKind::Header0, "Gemeinde Wörth"_ansi);
        VunLvOnrmExpPutText(*out.writer, TextKind::Preamble, "Vorbemerkung 1");
        // The tab comes back as a single blank, as the check of the second preamble line shows.
        VunLvOnrmExpPutText(*out.writer, TextKind::Preamble, "Vorbemerkung\t2");
        out.header.date0C = "20240315";
        ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));

        VunLvOnrmExpPutTextErg(*out.writer, {SupplementKind::Q, 0, "Ergänzung der LG"_ansi});
        ASSERT_TRUE(out.Pos(Element("01", "Erdarbeiten"), {"Erste Zeile", "Zweite Zeile"}));
        Position lumpSum = Element("0100010", "Baustelle einrichten");
        lumpSum.quantity = 1;
        lumpSum.unit = "ps";
        lumpSum.priceFlag = 'J';
        lumpSum.amounts[3] = 29.48;
        lumpSum.amounts[4] = 29.48;
        VunLvOnrmExpPutTextErg(*out.writer, {SupplementKind::R, 1, "erste Fassung"});
        // The same kind and number as the supplement before it, so this version replaces the
        // first. That is the loss reported further down, and the reader finds just this one.
        VunLvOnrmExpPutTextErg(*out.writer, {SupplementKind::R, 1, "zweite Fassung"});
        ASSERT_TRUE(out.Pos(lumpSum, {"Langtext"}));
        ASSERT_TRUE(out.Pos(Element("0100020", "Grundposition"), {"x"}));
        Position alternative = Element("0100030", "Wahlposition");
        alternative.positionKind = 'W';
        alternative.alternative = '1';
        alternative.choiceGroup = "3";
        alternative.amounts[4] = 99;  // an alternative carries no total
        ASSERT_TRUE(out.Pos(alternative, {"y"}));
        // The group's number a second time closes the group and brings its sum. It is no
        // duplicate, unlike a position's number put twice.
        Position groupEnd = Element("01", "Erdarbeiten");
        groupEnd.amounts[3] = 29.48;
        ASSERT_TRUE(out.Pos(groupEnd));
        // An element without a number is the total of the whole bill. The writer is called
        // directly here because the kind it finds is checked in this very object.
        Position total;
        total.amounts[3] = 29.48;
        ASSERT_TRUE(VunLvOnrmExpPos(*out.writer, total));
        EXPECT_EQ(total.kind, ElementKind::LvTotal);
        VunLvOnrmExpPutAngebotsPreis(*out.writer, {.amount2 = 29.48, .value3 = 20, .amount5 = 35.38, .kind = ' '});
        out.header.sumZ = 1;
        // The header is put again now that the sums are known. Its lines take the place of the
        // earlier ones: the reader sees sumZ as 1, while the two preamble lines handed over before
        // the first call are still there.
        ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));
        // Equality, not a test of one bit: the total of 99 left out for the alternative does not
        // count as a loss.
        EXPECT_EQ(VunLvOnrmExpGetLosses(*out.writer), kLossSupplementLines);
        ASSERT_TRUE(out.Close());
        EXPECT_TRUE(out.errors.messages.empty());
    }
    const std::vector<std::string> lines = Lines(test::ReadFile(path));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Columns 1 to 18 hold number, record kind and running number. Strictly less shows both
        // that the lines are in order and that no key occurs twice.
        EXPECT_LT(lines[i - 1].substr(0, 18), lines[i].substr(0, 18));
        EXPECT_EQ(lines[i].size(), 88U);
    }
    // Four blanks, the number in columns 5 to 11, a blank, then the kind in column 13.
    const auto basic = std::ranges::find_if(lines, [](const std::string& l) { return l.starts_with("    0100020 N"); });
    ASSERT_NE(basic, lines.end());
    EXPECT_EQ(basic->substr(15, 2), "03");  // the group number of the alternative that follows

    ASSERT_EQ(VunLvOnrmImpTestFile(path), Norm::B2063);
    Errors errors;
    auto reader = VunLvOnrmImpOpen(path, &errors, Norm::Auto);
    ASSERT_TRUE(reader);
    Header header;
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));
    EXPECT_EQ(header.text0, "Gemeinde Wörth"_ansi);
    EXPECT_EQ(header.date0C, "20240315");
    EXPECT_EQ(header.lvForm, 'F');
    EXPECT_EQ(header.linesC, 2);
    EXPECT_EQ(header.totalLines, static_cast<int>(lines.size()));
    EXPECT_EQ(header.sumZ, 1);
    EXPECT_EQ(header.ozPrefix, 4);
    chain text;
    EXPECT_EQ(VunLvOnrmImpGetText(*reader, TextKind::Preamble, 2, text), 3);
    EXPECT_EQ(text, "Vorbemerkung 2");
    OfferPrice price;
    // True starts with the first entry and false goes on to the next, so the second call finds
    // nothing more. The supplements are asked for in the same way.
    ASSERT_TRUE(VunLvOnrmImpGetAngebotsPreis(*reader, price, true));
    EXPECT_DOUBLE_EQ(price.amount5, 35.38);
    EXPECT_FALSE(VunLvOnrmImpGetAngebotsPreis(*reader, price, false));

    Position element;
    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.kind, ElementKind::LvTotal);
    EXPECT_DOUBLE_EQ(element.amounts[3], 29.48);

    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.kind, ElementKind::ServiceGroup);
    EXPECT_EQ(element.oz, "01");
    EXPECT_EQ(element.textLines, 2);
    EXPECT_DOUBLE_EQ(element.amounts[3], 29.48);  // from its end, far below
    TextSupplement supplement;
    // The supplement is found one past the element's own text: at 3 after the group's two lines,
    // and at 2 after the single line of the position below.
    ASSERT_TRUE(VunLvOnrmImpGetTextErg(*reader, 3, supplement, true));
    EXPECT_EQ(supplement.text, "Ergänzung der LG"_ansi);

    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.oz, "0100010");
    EXPECT_EQ(element.kind, ElementKind::Position);
    EXPECT_DOUBLE_EQ(element.quantity, 1);
    EXPECT_EQ(element.unit, "ps");
    EXPECT_DOUBLE_EQ(element.amounts[4], 29.48);
    EXPECT_EQ(element.priceFlag, 'J');
    ASSERT_TRUE(VunLvOnrmImpGetTextErg(*reader, 2, supplement, true));
    EXPECT_EQ(supplement.text, "zweite Fassung");
    EXPECT_FALSE(VunLvOnrmImpGetTextErg(*reader, 2, supplement, false));

    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.choiceGroup, "03");
    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.positionKind, 'W');
    EXPECT_EQ(element.amounts[4], 0);
    EXPECT_FALSE(VunLvOnrmImpPos(*reader, element));
    EXPECT_TRUE(errors.messages.empty());
}

// More lines than the writer keeps in memory: a group's end, far below its start, still gives the sums that stand
// at its start, and a basic position still takes the choice group of the alternative that follows it.
TEST(OnrmWriter, AFileLargerThanTheMemoryOfTheWriterKeepsItsOrderAndItsLateValues) {
    const test::TempDir folder;
    const auto path = folder / "lv.dtn";
    constexpr int kPairs = 2500;
    const std::vector<std::string> longText(30, "Zeile");
    {
        Writer out(path, Norm::B2063, "11PPPPI");
        ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));
        ASSERT_TRUE(out.Pos(Element("01", "Erdarbeiten")));
        for (int pair = 0; pair < kPairs; ++pair) {
            // The number is the group "01" and five digits filled up with zeros. Pair 0 gives
            // 0100010 and 0100020, pair 1 gives 0100030 and 0100040, and the last pair ends at
            // 0150000, so the numbers rise and still fit the mask.
            Position basic = Element(
                "01" + std::string(5 - std::to_string(pair * 20 + 10).size(), '0') + std::to_string(pair * 20 + 10),
                "Grundposition");
            basic.quantity = 1;
            basic.unit = "m";
            for (const std::string& line : longText) {
                VunLvOnrmExpPutText(*out.writer, TextKind::Whole, line);
            }
            ASSERT_TRUE(out.Pos(basic));
            Position alternative = Element(
                "01" + std::string(5 - std::to_string(pair * 20 + 20).size(), '0') + std::to_string(pair * 20 + 20),
                "Wahlposition");
            alternative.quantity = 1;
            alternative.unit = "m";
            alternative.positionKind = 'W';
            alternative.alternative = '1';
            // Runs from 0 to 99 and starts over, since the file has two columns for it.
            alternative.choiceGroup = std::to_string(pair % 100);
            ASSERT_TRUE(out.Pos(alternative));
        }
        Position groupEnd = Element("01", "Erdarbeiten");
        groupEnd.amounts[3] = 12.5;
        ASSERT_TRUE(out.Pos(groupEnd));
        ASSERT_TRUE(out.Pos(Position()));
        ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));
        ASSERT_TRUE(out.Close());
        EXPECT_TRUE(out.errors.messages.empty());
    }
    const std::vector<std::string> lines = Lines(test::ReadFile(path));
    // Keeps the premise of the test: 2500 pairs with 30 text lines each make 75,000 lines even
    // before the other records.
    ASSERT_GT(lines.size(), 65536U);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Stops at the first pair out of order instead of reporting tens of thousands.
        ASSERT_LT(lines[i - 1].substr(0, 18), lines[i].substr(0, 18)) << i;
    }
    int basics = 0;
    for (const std::string& line : lines) {
        // Picks the basic positions; the count at the end would be too high if the alternatives'
        // records matched as well.
        if (line.substr(12, 2) == "N ") {
            // Columns 7 to 11 are the digits behind the group. Pair 137 has the number 2750, 2750
            // / 20 is 137 again, and % 100 gives choice group 37; pair 105 gives 5, written as
            // "05".
            const int number = std::stoi(line.substr(6, 5));
            ASSERT_EQ(line.substr(15, 2), (number / 20 % 100 < 10 ? "0" : "") + std::to_string(number / 20 % 100))
                << line;
            ++basics;
        }
    }
    EXPECT_EQ(basics, kPairs);

    Errors errors;
    auto reader = VunLvOnrmImpOpen(path, &errors, Norm::Auto);
    ASSERT_TRUE(reader);
    Header header;
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));
    EXPECT_EQ(header.totalLines, static_cast<int>(lines.size()));
    Position element;
    // The first element is the total of the bill, the second the group whose sums are checked.
    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    EXPECT_EQ(element.kind, ElementKind::ServiceGroup);
    EXPECT_DOUBLE_EQ(element.amounts[3], 12.5);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

// A refused element makes the call return false with one message, and the writer can go on with
// the next. Lines of text that find no room are a different case: the element is accepted and a
// loss flag is set.
TEST(OnrmWriter, RefusesWhatWouldLoseData) {
    const test::TempDir folder;
    const auto path = test::WriteFile(folder / "lv.dtn", "old");
    Writer out(path, Norm::B2063, "11PPPPI");
    ASSERT_TRUE(VunLvOnrmExpHeader(*out.writer, out.header));
    ASSERT_TRUE(out.Pos(Element("01")));
    ASSERT_TRUE(out.Pos(Element("0100010")));
    ASSERT_TRUE(out.Pos(Element("0100020")));
    EXPECT_FALSE(out.Pos(Element("0100010")));  // would replace the lines of the first
    Position tooRich = Element("0100030");
    // Amounts take 12 columns each from column 20 on, so index 4 stands in columns 68 to 79, the
    // ones the message names. 1e12 has 13 digits before the decimals and cannot fit.
    tooRich.amounts[4] = 1e12;
    EXPECT_FALSE(out.Pos(tooRich));
    ASSERT_EQ(out.errors.messages.size(), 2U);
    EXPECT_NE(out.errors.messages[0].find("0100010"), std::string::npos);
    EXPECT_NE(out.errors.messages[1].find("68 bis 79"), std::string::npos);

    // More lines than the three digits of the running number in columns 16 to 18 can count.
    std::vector<std::string_view> texts(1200, "Zeile");
    Position longText = Element("0100040");
    for (const std::string_view text : texts) {
        VunLvOnrmExpPutText(*out.writer, TextKind::Whole, text);
    }
    ASSERT_TRUE(VunLvOnrmExpPos(*out.writer, longText));
    EXPECT_EQ(VunLvOnrmExpGetLosses(*out.writer), kLossTextLines);

    VunLvOnrmExpDiscard(std::move(out.writer));
    // Until it is closed, the writer leaves an existing file at its path untouched; after a
    // discard the old content is still there.
    EXPECT_EQ(test::ReadFile(path), "old");
    // A folder that does not exist gives no writer, and passing no error collector is allowed.
    EXPECT_FALSE(VunLvOnrmExpCreateAndOpen(folder / "missing" / "lv.dtn", nullptr, Norm::B2063));
}

// B2062 wants exactly seven places, B2063 seven to twelve. A mask is read from the left: group
// digits, then a run of 'P', then an 'I' as the last place. "11PPIPI" has the right length but
// goes on after its index, and "11AB" is refused for its length before its letters matter.
TEST(OnrmWriter, ChecksTheOzMask) {
    const struct {
        Norm norm;
        std::string_view mask;
        std::string_view message;  // a part of it; empty when the mask is accepted
    } cases[] = {
        {Norm::B2062, "1122PPI", ""},
        {Norm::B2062, "112PPPP", ""},
        {Norm::B2062, "11PPPP", "genau 7 Stellen"},
        {Norm::B2062, "11PPIPI", "genau 7 Stellen"},
        {Norm::B2063, "112233PPPPI", ""},
        {Norm::B2063, "1122PPPI", ""},
        {Norm::B2063, "11PPPPPP", "Index"},
        {Norm::B2063, "11AB", "zwischen 7 und 12"},
        {Norm::B2063, "1122XPP", "5. Stelle wird ein 'P'"},
        {Norm::B2063, "11PPPPIX", "8. Stelle ist unerwartet"},
    };
    const test::TempDir folder;
    for (const auto& c : cases) {
        Writer out(folder / "lv.dtn", c.norm, c.mask);
        const bool accepted = VunLvOnrmExpHeader(*out.writer, out.header);
        EXPECT_EQ(accepted, c.message.empty()) << c.mask;
        if (!c.message.empty()) {
            // One message for each refused mask, though more than one place may be wrong; the
            // assertion also guards the access to the first message.
            ASSERT_EQ(out.errors.messages.size(), 1U) << c.mask;
            EXPECT_NE(out.errors.messages[0].find(c.message), std::string::npos) << out.errors.messages[0];
            EXPECT_FALSE(out.Pos(Element("01")));  // nothing without a valid mask
        }
    }
}

TEST(OnrmReader, ReportsEachFaultyFieldOnceAndReadsOn) {
    const test::TempDir folder;
    const std::string file = Line({{13, "0"}, {20, "Auftraggeber"}, {63, "20201332"}, {79, "1F"}}) + "\r\n" +
                             Line({{5, "01"}, {13, "F"}, {19, "X"}, {20, "Gruppe"}}) + "\r\n" +
                             Line({{5, "01"}, {13, "Q"}, {16, "001"}, {20, "Ergänzung"}}) + "\r\n" + "    0100010\r\n" +
                             Line({{5, "0100010"}, {13, "N"}, {20, "Gut"}, {63, "       1250"}, {74, "m2"}}) + "\r\n" +
                             Line({{5, "0100020"}, {13, "N"}, {20, "Falsch"}, {63, "      12-50"}}) + "\r\n" +
                             Line({{5, "0100020"}, {13, "Y"}}) + "\r\n" + Line({{13, "Z"}, {31, "8"}}) + "\r\n";
    const auto path = test::WriteFile(folder / "lv.dtn", file);
    Errors errors;
    auto reader = VunLvOnrmImpOpen(path, &errors, Norm::Auto);
    ASSERT_TRUE(reader);
    Header header;
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));
    EXPECT_EQ(header.date1, "");
    EXPECT_EQ(header.date0A, "20201332");
    Position element;
    std::vector<std::string> read;
    while (VunLvOnrmImpPos(*reader, element)) {
        read.push_back(element.oz.Str());
        if (element.oz == "01") {
            EXPECT_EQ(element.mark, 'X');
            EXPECT_EQ(element.supplementsQ, 1);  // a group's supplements are delivered too
        } else if (element.oz == "0100010") {
            // The quantity fills columns 63 to 73 with two decimals implied, so 1250 means 12.50.
            EXPECT_DOUBLE_EQ(element.quantity, 12.5);
        } else {
            EXPECT_EQ(element.quantity, 0);
        }
    }
    EXPECT_EQ(read, (std::vector<std::string>{"01", "0100010", "0100020"}));
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));  // reads it all again, but says nothing twice
    while (VunLvOnrmImpPos(*reader, element)) {
    }
    const std::vector<std::array<int, 3>> where = {{4, 13, 14}, {7, 13, 14}, {1, 63, 70}, {2, 19, 19}, {6, 63, 73}};
    EXPECT_EQ(errors.where, where);
    EXPECT_EQ(errors.messages[0], "Unbekannte Zeilenart!");
    EXPECT_EQ(errors.messages[2], "Fehlerhaftes Datum!");
    // The field is reported without the blanks that fill it up on the left.
    EXPECT_EQ(errors.fields[4], "12-50");
}

// A quantity of NUL bytes would read as an empty field, and so as no quantity at all.
TEST(OnrmReader, NamesAQuantityOfNulBytes) {
    const test::TempDir folder;
    const std::string file = Line({{13, "0"}, {20, "Auftraggeber"}, {79, "1F"}}) + "\r\n" +
                             Line({{5, "01"}, {13, "F"}, {20, "Gruppe"}}) + "\r\n" +
                             Line({{5, "0100010"}, {13, "N"}, {20, "Text"}, {63, std::string(11, '\0')}}) + "\r\n" +
                             Line({{13, "Z"}, {31, "4"}}) + "\r\n";
    Errors errors;
    auto reader = VunLvOnrmImpOpen(test::WriteFile(folder / "lv.dtn", file), &errors, Norm::Auto);
    ASSERT_TRUE(reader);
    Header header;
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));
    Position element;
    while (VunLvOnrmImpPos(*reader, element)) {
    }
    // The line is named once as one with control characters, and its field as no number.
    EXPECT_EQ(errors.where, (std::vector<std::array<int, 3>>{{3, 0, 0}, {3, 63, 73}}));
    ASSERT_EQ(errors.messages.size(), 2U);
    EXPECT_NE(errors.messages[0].find("Steuerzeichen: 1."), std::string::npos) << errors.messages[0];
    EXPECT_EQ(errors.messages[1], "Der Wert ist keine gültige Zahl!"_ansi);
}

// The lines are sorted by OZ: a file cut short in transfer keeps its header and loses its last positions.
TEST(OnrmReader, RefusesAFileShorterThanItsCount) {
    const test::TempDir folder;
    const auto path = folder / "lv.dtn";
    Writer lv(path, Norm::B2063, "11PPPPI");
    ASSERT_TRUE(VunLvOnrmExpHeader(*lv.writer, lv.header));
    ASSERT_TRUE(lv.Pos(Element("01", "Gruppe")));
    for (const std::string_view oz : {"0100010", "0100020", "0100030"}) {
        Position position = Element(oz, "Position");
        position.quantity = 1;
        position.unit = "m";
        ASSERT_TRUE(lv.Pos(position));
    }
    ASSERT_TRUE(lv.Close());
    const std::string whole = test::ReadFile(path);
    const std::vector<std::string> lines = Lines(whole);
    std::string cut;
    // Leaves out the last two lines. Line Z sorts in front of the elements because its number is
    // blank, so it stays and still gives the full count.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        cut += lines[i] + "\r\n";
    }
    for (const auto& [file, complete] : {std::pair{whole, true}, std::pair{cut, false}}) {
        SCOPED_TRACE(complete);
        Errors errors;
        auto reader = VunLvOnrmImpOpen(test::WriteFile(path, file), &errors, Norm::Auto);
        ASSERT_TRUE(reader);
        Header header;
        // The call fails for the cut file but fills the header all the same, so the expected
        // number of lines can be read in both cases.
        EXPECT_EQ(VunLvOnrmImpHeader(*reader, header), complete);
        EXPECT_EQ(header.totalLines, static_cast<int>(lines.size()));
        if (complete) {
            EXPECT_TRUE(errors.messages.empty());
        } else {
            ASSERT_EQ(errors.messages.size(), 1U);
            EXPECT_EQ(errors.messages[0], "Die Datei bricht nach " + std::to_string(lines.size() - 2) +
                                              " Zeilen ab, ihre Zeile Z nennt " + std::to_string(lines.size()) +
                                              " Zeilen.");
            EXPECT_EQ(errors.fields[0], std::to_string(lines.size()));
        }
    }
}

// A group's sums follow its last element and belong to it alone; a record of a kind that its element does not have is
// named, and the element's records behind it are still taken.
TEST(OnrmReader, TakesEachRecordOnceAndNamesOneOfNoElement) {
    const test::TempDir folder;
    // Neither Z nor the sums of the group have to stand at a sorted place: Z is the second line
    // here, and T1 follows the positions.
    const std::string file = Line({{13, "0"}, {79, "1F"}}) + "\r\n" + Line({{13, "Z"}, {31, "7"}}) + "\r\n" +
                             Line({{5, "01"}, {13, "F"}, {20, "Gruppe"}}) + "\r\n" +
                             Line({{5, "0100010"}, {13, "N"}, {20, "Wand"}, {63, "        100"}}) + "\r\n" +
                             Line({{5, "0100010"}, {13, "D"}, {20, "Fremd"}}) + "\r\n" +
                             Line({{5, "0100010"}, {13, "SJ"}, {20, "000000001234"}}) + "\r\n" +
                             Line({{5, "01"}, {13, "T1"}, {20, "000000001234" + std::string(48, '0')}}) + "\r\n";
    Errors errors;
    auto reader = VunLvOnrmImpOpen(test::WriteFile(folder / "lv.dtn", file), &errors, Norm::Auto);
    ASSERT_TRUE(reader);
    Header header;
    ASSERT_TRUE(VunLvOnrmImpHeader(*reader, header));
    std::vector<std::pair<std::string, double>> read;
    for (Position element; VunLvOnrmImpPos(*reader, element);) {
        const std::string oz = element.oz.Str();
        // For a number that is empty or all blanks find_first_not_of() gives npos, and substr()
        // would throw; the minimum turns that into an empty string.
        read.emplace_back(oz.substr(std::min(oz.find_first_not_of(' '), oz.size())), element.amounts[0]);
    }
    EXPECT_EQ(read, (std::vector<std::pair<std::string, double>>{{"01", 12.34}, {"0100010", 12.34}}));
    ASSERT_EQ(errors.messages.size(), 1U);
    EXPECT_EQ(errors.messages[0],
              "Die Zeilenart gehört zu keinem Element an dieser Stelle; die Zeile wird übergangen."_ansi);
    EXPECT_EQ(errors.where, (std::vector<std::array<int, 3>>{{5, 13, 14}}));
    EXPECT_EQ(errors.fields, std::vector<std::string>{"D"});
}

TEST(OnrmReader, TellsTheNormAndHandsOutTexts) {
    const test::TempDir folder;
    const auto b2062 = test::WriteFile(
        folder / "a.dtn", Line({{13, "A"}, {20, "LV"}}) + "\r\n" + Line({{5, "01"}, {13, "F"}, {20, "LG"}}) + "\r\n");
    // A record "0" with something in column 19 tells no norm, and the "A" behind it does not
    // change that.
    const auto odd = test::WriteFile(folder / "b.dtn", Line({{13, "0"}, {19, "x"}}) + "\r\n" + Line({{13, "A"}}));
    EXPECT_EQ(VunLvOnrmImpTestFile(b2062), Norm::B2062);
    EXPECT_EQ(VunLvOnrmImpTestFile(odd), Norm::Auto);
    EXPECT_EQ(VunLvOnrmImpTestFile(folder / "none.dtn"), Norm::Auto);
    // Another program's file whose lines lost their trailing blanks.
    EXPECT_EQ(VunLvOnrmImpTestFile(test::WriteFile(folder / "c.dtn", "            A  \r\n")), Norm::B2062);
    // The first record that tells the norm decides, after any lines of no known kind and before any others.
    const std::string lines = test::Repeated("Text ohne Satzart\r\n", 5000);
    EXPECT_EQ(VunLvOnrmImpTestFile(test::WriteFile(folder / "late.dtn", lines + Line({{13, "0"}}) + "\r\n" + lines)),
              Norm::B2063);
    EXPECT_EQ(VunLvOnrmImpTestFile(test::WriteFile(folder / "first.dtn",
                                                   Line({{13, "B"}}) + "\r\n" + Line({{13, "0"}, {19, "x"}}) + "\r\n")),
              Norm::B2062);
    EXPECT_EQ(VunLvOnrmImpTestFile(test::WriteFile(folder / "text.txt", lines)), Norm::Auto);

    const auto texts =
        test::WriteFile(folder / "d.dtn", Line({{13, "0"}}) + "\r\n" + Line({{13, "Z"}, {20, "999999999999"}}) +
                                              "\r\n" + Line({{5, "0100010"}, {13, "N"}}) + "\r\n" +
                                              Line({{5, "0100010"}, {13, "O"}, {16, "001"}, {20, "eins"}}) + "\r\n" +
                                              Line({{5, "0100010"}, {13, "O"}, {16, "002"}, {20, "zwei"}}) + "\r\n" +
                                              Line({{5, "0100010"}, {13, "P"}, {16, "001"}, {20, "drei"}}) + "\r\n");
    auto reader = VunLvOnrmImpOpen(texts, nullptr, Norm::Auto);
    Header header;
    EXPECT_FALSE(VunLvOnrmImpHeader(*reader, header));              // the file has fewer lines than "Z" counts
    EXPECT_EQ(header.totalLines, std::numeric_limits<int>::max());  // a count beyond any file is held, not wrapped
    Position element;
    ASSERT_TRUE(VunLvOnrmImpPos(*reader, element));
    chain line;
    std::vector<std::string> read;
    // The result serves as the next line number and as the end sign: 2, 3, 4, then 0. Both O and P
    // number their lines from 001, and the whole text joins them in that order.
    for (int n = 1; (n = VunLvOnrmImpGetText(*reader, TextKind::Whole, n, line)) != 0;) {
        read.push_back(line.Str());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"eins", "zwei", "drei"}));
    // A number below 1 is taken as 1, so the answer is 2.
    EXPECT_EQ(VunLvOnrmImpGetText(*reader, TextKind::Whole, -5, line), 2);
}

// Many more lines than memory holds, put nearly in key order: some go back, some replace a line of the same batch
// (so a batch put aside holds fewer lines than it took) or of one put aside before. Each key comes out once, in order,
// with the line put last.
TEST(SortedLines, KeepsTheLastLineOfEachKeyInKeyOrderAcrossTheBatchesPutAside) {
    const test::TempDir folder;
    SortedLines sorted(folder / "lv.dtn");
    std::map<std::string, std::string> expected;
    // Stores a line in both the model and the object under test. The version in the text tells
    // which put of a key came last.
    const auto put = [&](int number, int version) {
        KeyedLine line{};
        const std::string digits = std::to_string(1'000'000 + number);  // all of one length, before the first too
        // Zeros up to the full key width make the order of the strings that of the numbers: -78002
        // becomes 921998 and, filled up, still sorts before 1000000.
        const std::string key = std::string(kKeyWidth - digits.size(), '0') + digits;
        const std::string text = key + ' ' + std::to_string(version);
        std::copy(key.begin(), key.end(), line.key.begin());
        std::fill(line.text.begin(), line.text.end(), ' ');
        std::copy(text.begin(), text.end(), line.text.begin());
        expected[key] = std::string(line.Text());
        return sorted.Put(line);
    };
    for (int number = 0; number < 100'000; ++number) {
        // Even numbers alone, which leaves the odd ones free for keys that are put in between
        // later.
        ASSERT_TRUE(put(2 * number, 0));
        if (number % 7 == 3) {
            // The key put two rounds earlier: round 3 replaces key 2.
            ASSERT_TRUE(put(2 * number - 4, 1));  // within the batch
        }
        if (number % 1'000 == 999) {
            // Always odd and so a new key: -1 in round 999, then 1999 in round 1999, between 1998
            // and 2000.
            ASSERT_TRUE(put(2 * number - 1'999, 2));     // back, between two keys
            // Rounds 999 to 39,999 give 40 new keys from -78002 to -2; from round 40,999 on, which
            // gives 1998, keys put long before are replaced.
            ASSERT_TRUE(put(2 * (number - 40'000), 3));  // into a batch put aside, or before the first key
        }
    }
    // Replaced lines count once: 100,000 even keys, 100 odd ones and 40 negative even ones make
    // 100,140.
    EXPECT_EQ(sorted.Count(), expected.size());
    auto next = expected.begin();
    EXPECT_TRUE(sorted.ForEach([&](const KeyedLine& line) {
        EXPECT_NE(next, expected.end());
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value, so this check keeps the end iterator from being dereferenced. Returning false
        // ends the walk.
        if (next == expected.end()) {
            return false;
        }
        EXPECT_EQ(line.Key(), next->first);
        EXPECT_EQ(line.Text(), next->second);
        ++next;
        return true;
    }));
    // The walk has to reach the end of the model, or keys would be missing at the end without any
    // comparison failing.
    EXPECT_EQ(next, expected.end());
}

}  // namespace
