/*
 * Feeds small GAEB90 files, built line by line, to the reader and compares what it delivers. A run
 * goes in a fixed order: write the file, open the reader with its options, read the header, then
 * fetch elements one by one until the end or a stop. The fixture's callback notes faults and lets
 * reading go on, so one pass can gather several. Other tests drop the callback and let the
 * scripted host answer, use the silent reader, or change lines through the hook. The last test
 * does the same at a size of several megabytes.
 */
#include "base/gaeb90/reader.h"

#include <gtest/gtest.h>

#include "platform/host/scripted_host.h"
#include "support/files.h"
#include "support/gaeb90_lines.h"

namespace {

using test::Gaeb90Opening;
using test::Gaeb90Record;
using Fault = VunLvGaebFault;
using Faults = std::vector<VunLvGaebFault>;
using Lines = std::vector<std::string>;
using Result = VunLvGaebResult;

class Gaeb90Reader : public testing::Test {
protected:
    std::filesystem::path Write(const Lines& lines) { return test::WriteFile(dir / "lv.d83", test::Gaeb90File(lines)); }

    // The list is emptied first because the callback can already add faults while the header is
    // read. The result is that of the header, so a test may go straight on to the elements.
    // Options must be set before this call.
    Result Open(const Lines& lines) {
        faults.clear();
        reader = VunLvGaebImpOpen(Write(lines), options);
        return VunLvGaebImpHeader(*reader, header);
    }

    // The expectation does not end the test: after a failure the caller still gets an element,
    // possibly an empty one.
    VunLvGaebPos Next() {
        VunLvGaebPos element;
        EXPECT_EQ(VunLvGaebImpPos(*reader, element), Result::Ok);
        return element;
    }

    // Each element as kind:OZ@depth, and =total for a group that has one.
    chain Outline() {
        // Walks to the end or to a stop, which also brings out the faults that show up only while
        // elements are read. A total of 0 looks the same as no total.
        chain outline;
        for (VunLvGaebPos element; VunLvGaebImpPos(*reader, element) == Result::Ok;) {
            outline << static_cast<int>(element.kind) << ':' << element.dottedOz << '@' << element.depth;
            outline << (element.sums.total != 0 ? "=" + chain(element.sums.total) : chain()) << ' ';
        }
        return outline.BlanksCut();
    }

    test::TempDir dir;
    ScriptedHost host;
    Faults faults;
    VunLvGaebImpOptions options{.longOz = true, .onMessage = [this](const VunLvGaebMessage& message) {
                                    faults.push_back(message.fault);
                                    return VunLvGaebAnswer::GoOn;
                                }};
    // Members are destroyed in reverse order, so the reader goes before the options with their
    // callback, the fault list, the host and the directory. It should stay declared below them.
    VunLvGaebImpPtr reader;
    VunLvGaebHeader header;
};

TEST_F(Gaeb90Reader, ProbeKnowsFilesAndDialectsByTheirFirstLines) {
    using enum VunLvGaebFileKind;
    const std::pair<Lines, VunLvGaebFileKind> cases[] = {
        {{"T0", "T1Text", "T9", Gaeb90Opening()}, Gaeb90},
        {{"80VUN-WYX", Gaeb90Opening(""), "77MASKE            11223344PPPPI"}, Wyx},
        {{"80VUN-OSTREL", Gaeb90Opening()}, Ostrel},
        {{Gaeb90Opening(), "80VUN-WYX"}, Gaeb90},
        {{Gaeb90Opening("11X")}, None},
        {{"01LV", Gaeb90Opening()}, None},
        {{}, None},
    };
    for (const auto& [lines, kind] : cases) {
        EXPECT_EQ(VunLvGaebImpTestFileEx(Write(lines)), kind) << testing::PrintToString(lines);
    }
    EXPECT_EQ(VunLvGaebImpTestFileEx(dir / "absent"), None);
    EXPECT_EQ(host.Transcript(), "");
}

TEST_F(Gaeb90Reader, HeadTakesInTheEndOfTheFile) {
    ASSERT_EQ(Open({"T0", "T1a", "T1b", "T9", "T0", "T1c", "T9", Gaeb90Opening(),
                    Gaeb90Record({{1, "01Rohbau"}, {43, "31.03.26"}, {72, "X"}}), "01Haus 2", "72head",
                    "1101       N    Titel", "73group", "3101", "99000000123456", "74end", "T1after"}),
              Result::Ok);
    EXPECT_EQ(faults, Faults());
    EXPECT_EQ(header.lvLines, (std::vector<chain>{"Rohbau", "Haus 2"}));
    EXPECT_EQ(header.lvDate, "31.03.26");
    EXPECT_TRUE(header.withPrices);
    // The total comes from the twelve digits of record 99, read as hundredths: 000000123456 gives
    // 1234.56. So the header call has already looked at the end of the file.
    EXPECT_EQ(header.sums.total, 1234.56);
    EXPECT_EQ(header.levelLabels[0], "Titel");
    EXPECT_TRUE(header.ozHasLeadingZeros);
    EXPECT_EQ(VunLvGaebImpGetPrivateZA(*reader), (std::vector<std::string_view>{"72head", "74end"}));
    const auto before = VunLvGaebImpGetVertragRegEx(*reader, VunLvGaebBlock::BeforeLv);
    // A block from T0 to T9 makes one paragraph, and its T1 lines become the lines of that
    // paragraph.
    EXPECT_EQ(std::vector(before.begin(), before.end()), (std::vector<VunLvGaebParagraph>{{"a", "b"}, {"c"}}));
    EXPECT_EQ(VunLvGaebImpGetVertragReg(*reader, VunLvGaebBlock::AfterLv), std::vector<std::string_view>{"after"});
}

TEST_F(Gaeb90Reader, ReportsFaults) {
    const std::string opening = Gaeb90Opening();
    const std::string plain = Gaeb90Opening("PPPP");
    // The marks stand in columns 12 to 14 and the flag in column 19. The case with NULs passes its
    // length, 19, because the literal would otherwise end at the first NUL. The last case has no
    // record 99, as in a file that was cut off.
    const std::pair<Lines, Faults> cases[] = {
        {{"AB", opening, "AB", "99"}, {Fault::NotGaeb90, Fault::BadRecordType}},
        {{opening, "01", "01", "01", "01", "99"}, {Fault::RepeatedRecord}},
        {{Gaeb90Opening("PPPP", 87), "99"}, {Fault::BadDataKind}},
        {{Gaeb90Opening(""), "99"}, {Fault::NoMask}},
        {{Gaeb90Opening("12345PPPP"), "99"}, {Fault::TooManyLevels}},
        {{opening, "77MASKE            123456789PPPI", "99"}, {Fault::BadMask}},
        {{"01LV", "99"}, {Fault::NoOpeningRecord}},
        {{opening, "1001", "99"}, {Fault::NoLosEnd}},
        {{opening, "1001", "3302", "99"}, {Fault::LosNumberDiffers}},
        {{opening, "1101       N", "99"}, {Fault::NoGroupEnd}},
        {{opening, "1101       N", "3101", "3202", "99"}, {Fault::GroupOzDiffers}},
        {{plain, "210010     NNN", "230020", "99"}, {Fault::PositionOzDiffers}},
        {{plain, "21         NQN    Y", "99"}, {Fault::NoOz, Fault::BadMark, Fault::BadFlag}},
        {{plain, std::string("210010     N\0N    \0", 19), "99"}, {Fault::BadMark, Fault::BadFlag}},
        {{plain, "210010     NNN", "30", "30", "99"}, {Fault::RepeatedRecord}},
        {{plain, "210010     NNN", "25the file is cut"}, {Fault::NoEndRecord}},
    };
    for (const auto& [lines, expected] : cases) {
        EXPECT_EQ(Open(lines), Result::Ok);
        // The outline itself is not used: the walk is needed to meet the faults that lie behind
        // the header.
        Outline();
        EXPECT_EQ(faults, expected) << testing::PrintToString(lines);
    }
}

TEST_F(Gaeb90Reader, ReadsNumbersWithAndWithoutAPoint) {
    // The field is a sign and eleven places in thousandths, so 00000001500 is 1.5. Empty places at
    // the end count as zeros: 125 in places 5 to 7 with four empty ones behind it is 1250000
    // thousandths, or 1250. A written point overrides this. An empty quantity with the unit PSCH
    // counts as 1, a written zero stays 0. A digit in the place of the sign is a fault. The last
    // literal is split so that the hex escape does not swallow the digits.
    const struct {
        std::string field;
        double quantity;
        bool faulty = false;
    } cases[] = {
        {" 00000001500", 1.5},
        {"       12345", 12.345},
        {"-00000001500", -1.5},
        {"+   2.25", 2.25},
        {"     125", 1250},
        {"-", 0},
        {"            PSCH", 1},
        {" 00000000000psch", 0},
        {" 1,5", 0, true},
        {" 1.5.", 0, true},
        {"100000001500", 0, true},
        {std::string(12, '\0'), 0, true},
        {std::string(" 0000000\x01"
                     "500"),
         0, true},
    };
    for (const auto& [field, quantity, faulty] : cases) {
        Open({Gaeb90Opening("PPPP"), Gaeb90Record({{1, "210010     NNN"}, {23, field}}), "99"});
        EXPECT_EQ(Next().quantity, quantity) << field;
        EXPECT_EQ(faults, faulty ? Faults{Fault::NotANumber} : Faults()) << field;
    }
}

TEST_F(Gaeb90Reader, LumpSumKeepsItsPriceInEitherField) {
    // The first six columns are cut off so that record type and OZ can be put in front for either
    // position. The quantity is 2.
    const std::string lumpSum = Gaeb90Record({{12, "NNN"}, {23, " 00000002000psch"}}).substr(6);
    Open({Gaeb90Opening("PPPP"), "210010" + lumpSum, Gaeb90Record({{1, "230010"}, {24, " 000000010000"}}),
          "210020" + lumpSum, "230020      00000007000", "99"});
    // The first position has just an amount, 100.00 from column 24 on, which is divided by the
    // quantity 2. The second has a unit price in thousandths, 00000007000, which is taken as it
    // is.
    EXPECT_EQ(Next().unitPrice, 50);
    EXPECT_EQ(Next().unitPrice, 7);
}

TEST_F(Gaeb90Reader, FindsTheStructure) {
    // In the first case 01 and 01.02 have no record of their own and appear as kind 32, while
    // 01.03 appears as kind 2 with =5, from 000000000500 in hundredths. A level left blank in an
    // OZ shows as __ and is inferred too.
    const std::pair<Lines, const char*> cases[] = {
        // Missing groups are inferred, and get the sums of a record 32.
        {{"2301020010", "2301030010", "320103      000000000500"},
         "32:01@1 32:01.02@2 4:01.02.0010@3 2:01.03@2=5 4:01.03.0010@3"},
        {{"1101       N", "2101  0010 NNN", "3101"}, "2:01@1 32:01.__@2 4:01.__.0010@3"},
        // A hint takes the level of the position it precedes, else that of the last record.
        {{"20", "1101       N", "20", "110101     N", "20", "2101010010ANNN", "310101", "20", "3101"},
         "16:@1 2:01@1 16:@2 2:01.01@2 16:@3 4:01.01.0010.A@3 16:@2"},
        {{"2101010010 NNN", "41A001", "42", "2101010020 NNH", "2101010030 NNN", "2401", "42"},
         "32:01@1 32:01.01@2 4:01.01.0010@3 65:@3 66:@3 16:01.01.0020@3 4:01.01.0030@3 8:01.01.0030@3 66:@3"},
        // Each Los has groups and sums of its own.
        {{"1001", "2301010010", "3301000000000100", "1002", "2301010010", "3201        000000000700", "3302"},
         "1:@1=1 32:01@1 32:01.01@2 4:01.01.0010@3 1:@1 2:01@1=7 32:01.01@2 4:01.01.0010@3"},
    };
    // Copied, since the opening and the end record are put around the lines of each case here.
    for (auto [lines, outline] : cases) {
        lines.insert(lines.begin(), Gaeb90Opening());
        lines.emplace_back("99");
        Open(lines);
        EXPECT_EQ(Outline(), outline);
        EXPECT_EQ(faults, Faults()) << outline;
    }
}

TEST_F(Gaeb90Reader, WithoutACallbackTheUserDecides) {
    options.onMessage = nullptr;
    // Yes to the first question mutes the fault for the second position, which has the same mark
    // in the same column. The third has its bad mark in column 13, so the host is asked again, and
    // Cancel stops the reader.
    host.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    Open({Gaeb90Opening("PPPP"), "210010     QNN", "210020     QNN", "210030     NQN", "99"});
    Next();
    EXPECT_EQ(host.Transcript(),
              "Fehler beim Einlesen aus der GAEB90-Datei\n\nKennzeichen ist nicht zulässig\n"
              "Zeile 2, Zeilenart 21, Von Spalte 12 bis 12, \"Q\"\n\nDiesen Fehler nicht mehr melden ?");
    Next();
    VunLvGaebPos element;
    EXPECT_EQ(VunLvGaebImpPos(*reader, element), Result::Stopped);
    EXPECT_EQ(host.messages.size(), 2U);

    EXPECT_EQ(Open({Gaeb90Opening("X")}), Result::Stopped);
    EXPECT_EQ(Open({"01LV"}), Result::End);
}

TEST_F(Gaeb90Reader, SilentReaderQueuesItsMessages) {
    chain error;
    EXPECT_FALSE(VunLvGaebImpOpenSilent(dir / "absent", {}, error));
    EXPECT_GE(error.Find("absent"), 0);
    reader = VunLvGaebImpOpenSilent(Write({Gaeb90Opening(), "1107       N", "99"}), {}, error);
    ASSERT_EQ(VunLvGaebImpHeader(*reader, header), Result::Ok);
    Next();
    // The single message is about group 07, which a record 11 opens and no record 31 closes.
    // Without a callback it waits in this queue and is not shown.
    ASSERT_EQ(VunLvGaebImpGetErrorMsg(*reader).size(), 1U);
    EXPECT_GE(VunLvGaebImpGetErrorMsg(*reader)[0].text.Find("Ordnungszahl 07 fehlt."), 0);
    EXPECT_EQ(host.Transcript(), "");
}

TEST_F(Gaeb90Reader, LineHookReplacesAndStops) {
    // The hook uses reader, which is set only when VunLvGaebImpOpen has returned, so the line XX
    // must not come to the hook earlier. Lines are numbered from 1 with the opening record: number
    // 4 is the second position.
    options.lineHook = [this](std::string_view line, int number, VunLvGaebStage stage) {
        if (line.starts_with("XX")) {
            VunLvGaebImpReplaceLineRead(*reader, "25mended");
        }
        return number == 4 && stage == VunLvGaebStage::RecordStarts ? VunLvGaebAnswer::Stop : VunLvGaebAnswer::GoOn;
    };
    Open({Gaeb90Opening("PPPP"), "210010     NNN", "XX", "210020     NNN", "99"});
    VunLvGaebPos element = Next();
    // The replacement takes the place of the whole line, record type included, and so becomes a
    // short text of the first position.
    EXPECT_EQ(VunLvGaebImpGetText(*reader, VunLvGaebTextList::Both, 0)->text, "mended");
    EXPECT_EQ(VunLvGaebImpPos(*reader, element), Result::Stopped);
}

// The reader gives back the pages of what it has walked: a file of many megabytes reads to its end as it was written,
// with the group ends and sums that it found ahead, also where the line hook replaced lines.
TEST_F(Gaeb90Reader, ReadsALargeFileWholeWhileItLetsGoOfWhatItWalked) {
    constexpr int kGroups = 60;
    constexpr int kPositions = 300;
    // The number must fit the width: the subtraction is unsigned, and a longer number would ask
    // for a gigantic string.
    const auto digits = [](int number, int width) {
        const std::string text = std::to_string(number);
        return std::string(width - text.size(), '0') + text;
    };
    // Positions count in tens, so the last one, 300, becomes 3000 and still fits its four places.
    const auto oz = [&](int group, int position) { return digits(group, 2) + digits(position * 10, 4); };
    const auto longText = [](int group, int position, int line) {
        return "Langtext " + std::to_string(line) + " der Position " + std::to_string(position) + " in Gruppe " +
               std::to_string(group);
    };
    Lines lines{Gaeb90Opening("11PPPP")};
    for (int group = 1; group <= kGroups; ++group) {
        lines.push_back(
            Gaeb90Record({{1, "11" + digits(group, 2)}, {12, "N"}, {17, "Gruppe " + std::to_string(group)}}));
        for (int position = 1; position <= kPositions; ++position) {
            lines.push_back(Gaeb90Record({{1, "21"},
                                          {3, oz(group, position)},
                                          {12, "NNN"},
                                          {23, " " + digits(group * 1000 + position, 11)},
                                          {35, "m2"}}));
            lines.push_back("25Kurztext " + oz(group, position));
            for (int line = 1; line <= 4; ++line) {
                // The second line of each long text is a placeholder that the hook fills in while
                // reading.
                lines.push_back(line == 2 ? "XX" : "26   " + longText(group, position, line));
            }
        }
        lines.push_back("31" + digits(group, 2));
        lines.push_back(Gaeb90Record({{1, "32"}, {3, digits(group, 2)}, {13, digits(group, 12)}}));
    }
    lines.emplace_back("99");
    int replaced = 0;
    // There is one placeholder per position, so the running number equals the position's place in
    // the file. This holds only if each placeholder is counted once, hence the check of the stage.
    options.lineHook = [&](std::string_view line, int, VunLvGaebStage stage) {
        if (line.starts_with("XX") && stage == VunLvGaebStage::LineRead) {
            VunLvGaebImpReplaceLineRead(*reader, "26   " + std::to_string(++replaced));
        }
        return VunLvGaebAnswer::GoOn;
    };
    ASSERT_EQ(Open(lines), Result::Ok);
    int read = 0;
    for (int group = 1; group <= kGroups; ++group) {
        const VunLvGaebPos groupElement = Next();
        ASSERT_EQ(groupElement.oz, digits(group, 2));
        ASSERT_EQ(groupElement.levelLabel, "Gruppe " + std::to_string(group));
        // The sum stands in record 32, behind the 300 positions of the group, yet has to be there
        // with the group's first element. Group 7 has 000000000007, which is 0.07.
        ASSERT_EQ(groupElement.sums.total, group / 100.0) << group;
        for (int position = 1; position <= kPositions; ++position) {
            const VunLvGaebPos element = Next();
            ASSERT_EQ(element.oz, oz(group, position));
            // Position 5 of group 2 has 2005 thousandths, or 2.005. The comparison is exact, so
            // the reader has to arrive at the same double as this division.
            ASSERT_EQ(element.quantity, (group * 1000 + position) / 1000.0) << element.oz;
            ASSERT_EQ(element.unit, "m2");
            ASSERT_EQ(VunLvGaebImpGetText(*reader, VunLvGaebTextList::Short, 0)->text,
                      "Kurztext " + oz(group, position));
            ++read;
            for (int line = 1; line <= 4; ++line) {
                const VunLvGaebTextLine* text = VunLvGaebImpGetText(*reader, VunLvGaebTextList::Long, line - 1);
                ASSERT_NE(text, nullptr);
                ASSERT_EQ(text->text, line == 2 ? std::to_string(read) : longText(group, position, line)) << element.oz;
            }
        }
    }
    VunLvGaebPos end;
    EXPECT_EQ(VunLvGaebImpPos(*reader, end), Result::End);
    EXPECT_EQ(faults, Faults());
    // Guards the purpose of the test: with fewer or shorter lines the file would drop below 8 MiB
    // and no longer count as large.
    EXPECT_GT(std::filesystem::file_size(dir / "lv.d83"), 8U << 20U);
}

}  // namespace
