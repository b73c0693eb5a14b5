/*
 * Runs small bills of quantities through the GAEB 90 writer and checks the bytes, record types or
 * values that come out. The fixture's Write makes one export from open to close, using whatever
 * path, options and header the test has set. RecordTypes and Content then read the finished file
 * back, and the long-OZ test reads it through the importer instead. Messages of the writer end up
 * in the scripted host or in a callback, so a test can count them and choose the answers. One
 * separate test covers the running line number.
 */
#include "base/gaeb90/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/gaeb90/reader.h"
#include "base/gaeb90/write/output.h"
#include "base/strings.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/gaeb90_lines.h"

namespace {

using test::Gaeb90Record;
using Kind = VunLvGaebKind;
using Result = VunLvGaebResult;

class Gaeb90Writer : public testing::Test {
protected:
    // Every element gets a line of each text.
    Result Write(const std::vector<VunLvGaebPos>& elements) {
        // The results of the single calls are dropped, since a failure on the way is still
        // reported by the close at the end. The texts go in before their element because the
        // writer holds them until VunLvGaebExpPos, which puts them behind the element's own
        // records (21 before 25 and 26).
        VunLvGaebExpPtr writer = VunLvGaebExpOpen(path, options);
        VunLvGaebExpHeader(*writer, header);
        for (const VunLvGaebPos& element : elements) {
            VunLvGaebExpPutText(*writer, {.text = "short"}, VunLvGaebTextList::Short);
            VunLvGaebExpPutText(*writer, {.text = "long"}, VunLvGaebTextList::Long);
            VunLvGaebExpPos(*writer, element);
        }
        return VunLvGaebExpClose(writer);
    }

    chain RecordTypes() const {
        const std::string file = test::ReadFile(path);
        chain types;
        for (const std::string_view line : Split(file, '\n')) {
            types << line.substr(0, 2) << ' ';
        }
        return types.BlanksCut();
    }

    // Columns 3 to 74 of the first record of that type.
    chain Content(const std::string& type) const {
        // The newline put in front lets the first record be found like the others, and keeps the
        // type from matching inside a line. The 3 skips that newline and the two digits of the
        // type. The type must occur in the file.
        const std::string file = '\n' + test::ReadFile(path);
        return WithoutTrailingBlanks(file.substr(file.find('\n' + type) + 3, 72));
    }

    test::TempDir dir;
    std::filesystem::path path = dir / "lv.d83";
    ScriptedHost host;
    VunLvGaebExpOptions options;
    VunLvGaebHeader header{.mask = "1122PPPP", .dataKind = 86, .textKind = 'L'};
};

TEST_F(Gaeb90Writer, WritesWholeRecords) {
    // The mask is given here by its places alone: {2, 4} becomes 11PPPP, filled up to nine with
    // zeros. The line break in lvLines must come out as a blank, as a record cannot hold one.
    header = {.maskPlaces = {2, 4}, .dataKind = 83, .textKind = 'L', .lvLines = {"Roh\nbau"}, .withPrices = true};
    header.sums.total = 4.02;
    VunLvGaebExpPtr writer = VunLvGaebExpOpen(path, {.conversion = VunLvGaebExpConversion::AnsiToOem});
    VunLvGaebExpPutVertragReg(*writer, "VOB", VunLvGaebBlock::BeforeLv);
    ASSERT_EQ(VunLvGaebExpHeader(*writer, header), Result::Ok);
    // A private record is taken or refused by its type: 69 is refused and leaves no trace, 71 is
    // kept and appears behind the records 11 and 12 of the next element.
    EXPECT_FALSE(VunLvGaebExpPutPrivateZA(*writer, "69no"));
    EXPECT_TRUE(VunLvGaebExpPutPrivateZA(*writer, "71own"));
    VunLvGaebExpPos(*writer, {.kind = Kind::Group, .oz = "01", .sums = {.total = -4.015}});
    VunLvGaebExpPutText(*writer, {.text = "Tür"_ansi}, VunLvGaebTextList::Short);
    VunLvGaebExpPutText(*writer, {"01", 'B', "'...'"}, VunLvGaebTextList::Long);
    // The dotted OZ is laid out by the mask, so 10 stands at the right of its four places: "01
    // 10". Prices have three decimals and totals two: 2.675 becomes 00000002675, and -4.015 is
    // rounded away from zero to -000000000402.
    VunLvGaebExpPos(*writer,
                    {.dottedOz = "01.10", .quantity = -1.5, .unit = "St", .unitPrice = 2.675, .total = -4.015});
    VunLvGaebExpWriteLine(*writer, "88raw", true, true);
    // The group is still open here, so closing first writes its 31 and its 32 with the total, and
    // then the 99.
    ASSERT_EQ(VunLvGaebExpClose(writer), Result::Ok);

    EXPECT_EQ(test::ReadFile(path),
              test::Gaeb90File({"T0", "T1VOB", "T9", test::Gaeb90Opening("11PPPP000"),
                                Gaeb90Record({{1, "01Roh bau"}, {72, "X"}}), "02", "03", "08", "1101       N", "12",
                                "71own", Gaeb90Record({{1, "2101  10   NNN"}, {23, "-00000001500St"}}),
                                "2301  10    00000002675-000000000402", "25T\x81r", "2601B'...'", "88raw", "3101",
                                "3201       -000000000402", Gaeb90Record({{1, "99000000000402"}, {70, "00001"}})}));
}

TEST_F(Gaeb90Writer, DataKindChoosesTheRecords) {
    // Each element provokes records that only some data kinds have. The group "01__" names no
    // deeper level and opens nothing, so 11 and 12 come once. The time share brings the 30, and
    // the hint, at depth 1, comes as 20 and 26 after the group is closed.
    const std::vector<VunLvGaebPos> lv = {{.kind = Kind::Los, .losNumber = "01"},
                                          {.kind = Kind::Group, .oz = "01", .sums = {.total = 6}},
                                          {.kind = Kind::Group, .oz = "01__"},
                                          {.oz = "01__0010", .quantity = 2, .unitPrice = 3, .timeShare = 1},
                                          {.kind = Kind::Hint, .depth = 1}};
    const std::pair<int, const char*> cases[] = {
        {81, "00 01 02 10 11 12 21 25 26 31 20 26 33 99"},
        {82, "00 01 02 08 11 12 21 22 25 26 31 99"},
        {83, "00 01 02 03 10 11 12 21 25 26 31 20 26 33 99"},
        {84, "00 01 02 03 04 08 10 23 30 32 33 99"},
        {86, "00 01 02 03 04 08 10 11 12 21 23 30 25 26 31 32 20 26 33 99"},
    };
    for (const auto& [dataKind, types] : cases) {
        header.dataKind = dataKind;
        EXPECT_EQ(Write(lv), Result::Ok);
        EXPECT_EQ(RecordTypes(), types) << dataKind;
    }
}

TEST_F(Gaeb90Writer, ANewLosFirstClosesTheGroupsDeepestFirstAndThenTheLosBefore) {
    header.dataKind = 85;
    EXPECT_EQ(Write({{.kind = Kind::Los, .losNumber = "01"},
                     {.kind = Kind::Group, .oz = "01", .sums = {.total = 1}},
                     {.kind = Kind::Group, .oz = "0102", .sums = {.total = 2}},
                     {.oz = "01020010"},
                     {.kind = Kind::Los, .losNumber = "02"}}),
              Result::Ok);
    // Los 01 opens two groups, so before the second 10 there are two pairs of 31 and 32 and then a
    // 33. The last 33 belongs to Los 02, which the close ends.
    EXPECT_EQ(RecordTypes(), "00 01 02 03 04 08 10 11 12 11 12 21 23 25 26 31 32 31 32 33 10 33 99");
    const std::string file = test::ReadFile(path);
    // The types alone do not tell which group was closed first. The OZ does: 0102 must end before
    // 01, whose unused places are blank.
    EXPECT_LT(file.find("310102"), file.find("3101  "));
}

TEST_F(Gaeb90Writer, LumpSumHasNoUnitPriceAndAlternativeNoTotal) {
    Write({{.oz = "01010010", .unit = "Psch", .unitPrice = 1, .total = 2}});
    EXPECT_EQ(Content("23"), "01010010              000000000200");
    // Without a total it is worked out as 2 * 1 = 2.00. Without a quantity, as in the next case,
    // the unit price itself is the total. The unit is recognised in either case and with a full
    // stop.
    Write({{.oz = "01010010", .quantity = 2, .unit = "psch", .unitPrice = 1}});
    EXPECT_EQ(Content("23"), "01010010              000000000200");
    Write({{.oz = "01010010", .unit = "psch.", .unitPrice = 2}});
    EXPECT_EQ(Content("23"), "01010010              000000000200");
    // An alternative turns the rule round: the unit price stays even for a lump sum, as 1.000, and
    // the total is left out.
    Write({{.oz = "01010010", .alternativeKind = 'A', .unit = "psch", .unitPrice = 1, .total = 2}});
    EXPECT_EQ(Content("23"), "01010010  00000001000");
}

TEST_F(Gaeb90Writer, ValueThatDoesNotFitFailsTheExport) {
    std::vector<chain> messages;
    options.onMessage = [&](const VunLvGaebMessage& message) {
        messages.push_back(message.text);
        // Going on does not rescue the export: the value cannot be written, so the result is
        // Stopped whatever the callback answers.
        return VunLvGaebAnswer::GoOn;
    };
    // The largest unit price that fits, with eleven digits behind the sign's column. The first
    // misfit is below 100000000 too, but rounds up to it at three decimals and then needs a
    // twelfth digit.
    EXPECT_EQ(Write({{.oz = "01010010", .unitPrice = 99'999'999.999}}), Result::Ok);
    const VunLvGaebPos misfits[] = {
        {.oz = "01010010", .unitPrice = 99'999'999.9996},
        {.oz = "01010010", .quantity = NAN},
        {.oz = "01010010", .timeShare = -1},
        {.oz = "0101001000"},
        {.oz = "01010010", .referenceOz = "0101001000"},
        {.kind = Kind::Group, .oz = "01", .sums = {.total = 1e10}},
    };
    for (const VunLvGaebPos& misfit : misfits) {
        EXPECT_EQ(Write({misfit}), Result::Stopped);
        // A stopped export has no 99, so an incomplete file can be told from a complete one.
        EXPECT_LT(RecordTypes().Find("99"), 0);
    }
    ASSERT_EQ(messages.size(), std::size(misfits));
    EXPECT_EQ(
        AnsiToUtf8(messages[0]),
        "01010010: Der Wert 100000000,000 lässt sich in den Spalten 12 bis 23 der Zeilenart 23 nicht darstellen !");
}

TEST_F(Gaeb90Writer, FaultsAskOrStop) {
    // Only the first two faults use up an answer: Yes carries the export on in spite of the empty
    // position, No stops it at the sub-description that follows no position. The faults of mask
    // and data kind after them stop it without a scripted answer.
    host.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_EQ(Write({VunLvGaebPos()}), Result::Ok);
    EXPECT_EQ(Write({{.kind = Kind::SubDescription}}), Result::Stopped);
    header.mask = "PPPP";
    EXPECT_EQ(Write({{.kind = Kind::Group, .oz = "01"}}), Result::Stopped);
    header.mask = "1122334PPPP";
    EXPECT_EQ(Write({}), Result::Stopped);
    header = {.mask = "PPPP", .dataKind = 87};
    EXPECT_EQ(Write({}), Result::Stopped);
    EXPECT_EQ(test::ReadFile(path), "");
    EXPECT_EQ(host.messages.size(), 5U);
}

TEST_F(Gaeb90Writer, FullDiskIsAnError) {
    // On Linux this device can be opened, but every write to it fails as if the disk were full.
    // However many records are lost, the user sees one message.
    path = "/dev/full";
    EXPECT_EQ(Write({{.oz = "01010010"}}), Result::FileError);
    EXPECT_EQ(host.messages.size(), 1U);
}

TEST_F(Gaeb90Writer, SkippedLineIsNotCounted) {
    // The hook drops all records but the first and the last. The 99 still has 00001 in column 70,
    // although the records of the one position are gone.
    options.lineHook = [](std::string_view line, int, VunLvGaebStage) {
        return line.starts_with("00") || line.starts_with("99") ? VunLvGaebAnswer::GoOn : VunLvGaebAnswer::SkipLine;
    };
    EXPECT_EQ(Write({{.oz = "01010010"}}), Result::Ok);
    EXPECT_EQ(test::ReadFile(path),
              test::Gaeb90File({test::Gaeb90Opening("1122PPPP0", 86), Gaeb90Record({{1, "99"}, {70, "00001"}})}));
}

TEST_F(Gaeb90Writer, LongOzsReadBackInEveryDialect) {
    // Thirteen places, more than the nine columns a record has for the OZ.
    header.mask = "111111PPPPPPI";
    for (const auto dialect : {VunLvGaebDialect::None, VunLvGaebDialect::Wyx, VunLvGaebDialect::Ostrel}) {
        options = {.longOz = true, .dialect = dialect};
        ASSERT_EQ(Write({{.kind = Kind::Group, .oz = "     1", .sums = {.total = 6}},
                         {.oz = "     1    20A", .foreignOz = "1.20a", .unitPrice = 3, .referenceOz = "     1    10"}}),
                  Result::Ok);
        // Without a dialect the long OZ stands in the file as it is. The two dialects must not
        // write it in one piece, yet the reader has to put it together again.
        EXPECT_EQ(test::ReadFile(path).find("1    20A") == std::string::npos, dialect != VunLvGaebDialect::None);

        const VunLvGaebImpPtr reader = VunLvGaebImpOpen(path, {.dialects = true});
        VunLvGaebHeader head;
        VunLvGaebPos group;
        VunLvGaebPos position;
        ASSERT_EQ(VunLvGaebImpHeader(*reader, head), Result::Ok);
        VunLvGaebImpPos(*reader, group);
        VunLvGaebImpPos(*reader, position);
        EXPECT_EQ(head.mask, header.mask);
        EXPECT_EQ(group.sums.total, 6);
        EXPECT_EQ(position.dottedOz, "     1.    20.A");
        EXPECT_EQ(position.foreignOz, "1.20a");
        EXPECT_EQ(position.referenceOz, "     1    10");
        EXPECT_EQ(position.unitPrice, 3);
        // What a dialect adds must be understood by the reader and not handed on as private
        // records.
        EXPECT_TRUE(VunLvGaebImpGetPrivateZA(*reader).empty());
    }
    EXPECT_EQ(host.Transcript(), "");
}

// It only shows whether lines were lost, and starts again at 0 where its six columns end.
// A file that goes in place only when complete is written ahead as it grows: it has the bytes of one written whole,
// with the prices' mark in its first records and the code page's letters converted across the pieces; a stop at its
// end leaves the target as it was.
TEST_F(Gaeb90Writer, WritesALargeFileAheadAsItWouldWholeAndNotAtAllWhenStopped) {
    std::vector<VunLvGaebPos> elements;
    for (int position = 1; position <= 9999; ++position) {
        // Adding 10000 and cutting the first digit pads to four places: 7 gives 10007 and then
        // 01010007.
        chain oz = "0101" + std::to_string(10000 + position).substr(1);
        elements.push_back({.oz = std::move(oz), .quantity = 1, .unit = "m\xB2", .unitPrice = position / 100.0});
    }
    const std::filesystem::path whole = dir / "whole.d83";
    for (const auto conversion : {VunLvGaebExpConversion::None, VunLvGaebExpConversion::AnsiToOem}) {
        options = {.conversion = conversion};
        path = whole;
        ASSERT_EQ(Write(elements), Result::Ok);
        options.replaceWhenComplete = true;
        path = dir / "ahead.d83";
        ASSERT_EQ(Write(elements), Result::Ok);
        const std::string written = test::ReadFile(path);
        // Makes sure that the file is large enough to be written in several pieces; a small one
        // would prove nothing.
        EXPECT_GT(written.size(), 2U << 20U);
        EXPECT_EQ(written, test::ReadFile(whole));
        // A record takes 82 bytes with its line end, so this is column 72 of the second one, the
        // 01. The header does not set withPrices, so the mark follows from positions that come
        // after that record.
        EXPECT_EQ(written.substr(82 + 71, 1), "X");
    }
    test::WriteFile(path, "before");
    // The price that does not fit comes last, when much of the file has already been written
    // ahead. The options still ask for replacement only when complete.
    elements.push_back({.oz = "01010010", .unitPrice = 1e9});
    EXPECT_EQ(Write(elements), Result::Stopped);
    EXPECT_EQ(test::ReadFile(path), "before");
}

TEST(Gaeb90LineNumber, CountsOnInPlaceAndStartsAgainWhereItsColumnsEnd) {
    gaeb90::ShownLineNumber shown;
    for (int number = 1; number <= 1'000'002; ++number, shown.CountOn()) {
        // Every number is counted, but only those around a carry are compared, such as 999, 1000
        // and 1001. After 999999 the modulo expects 000000 and then 000001.
        if (number % 1000 <= 1 || number % 1000 == 999 || number % 100'000 == 99'999) {
            char expected[8];
            std::snprintf(expected, sizeof expected, "%06d", number % 1'000'000);
            ASSERT_EQ(shown.View(), expected) << number;
        }
    }
}

}  // namespace
