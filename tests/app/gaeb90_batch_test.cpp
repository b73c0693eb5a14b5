// GAEB 90 files of other programs through the built program, back to GAEB 90.
#include <gmock/gmock.h>

#include <array>

#include "support/files.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Each test gets its own folder, with one output path in it that its calls of Convert share. A
// later conversion writes to the same path, so a test has to read or check the result before it
// converts again.
class Gaeb90Batch : public testing::Test {
protected:
    // Runs the built program once and hands back its exit status and its messages. The output is
    // named out.d86 whatever the driver is, so the format is chosen by -O alone; further arguments
    // go behind the fixed ones.
    test::ProcessResult Convert(const fs::path& input, std::vector<std::string> more = {},
                                const std::string& driver = "GAEB90") const {
        // The paths enter this vector of strings through the implicit conversion of fs::path to
        // its native string, which is a std::string on POSIX systems but not on Windows.
        std::vector<std::string> arguments{"-b", "-i", input, "-o", m_output, "-O", driver};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::RunKavro(arguments);
    }

    // The name is the same on each call and says d86 even where the record 00 in the lines
    // declares another data kind, such as 83.
    fs::path Write(const std::vector<std::string>& lines) const {
        return test::WriteFile(m_folder / "lv.d86", test::Gaeb90File(lines));
    }

    test::TempDir m_folder;
    // Must stay below m_folder: members are initialized in the order of their declaration, and
    // this one is built from the folder.
    fs::path m_output = m_folder / "out.d86";
};

// The count of positions takes the five columns 70 to 74 of record 99. A test that compares this
// record with a written one must pass the true count.
std::string End(const std::string& count = "00001") {
    return test::Gaeb90Record({{1, "99"}, {70, count}});
}

// A bid with one position. Quantities have three implied decimals, so record 21 asks for 2.500 m3
// while the last field of record 23 offers 3.000. The amounts 10000 and 25000 fit the 2.500; by
// the offered quantity it would be 30000. Only column 22 of record 21, X or blank, tells the two
// variants apart.
std::string Bid(int dataKind, bool asksQuantity) {
    return test::Gaeb90File({
        test::Gaeb90Opening("1122PPPP", dataKind),
        test::Gaeb90Record({{1, "01LV"}, {72, "X"}}),
        "1101       N",
        "12Rohbau",
        test::Gaeb90Record({{1, "2101010010 NNN"}, {22, asksQuantity ? "X" : " "}, {23, " 00000002500m3"}}),
        test::Gaeb90Record({{1, "2301010010"}, {12, " 00000010000"}, {24, " 000000025000"}, {37, " 00000003000"}}),
        "25Boden ausheben",
        "3101",
        End(),
    });
}

TEST_F(Gaeb90Batch, TheBiddersQuantityLeavesTheRequestForItAsItWasRead) {
    for (const int dataKind : {84, 86}) {
        for (const bool asksQuantity : {false, true}) {
            SCOPED_TRACE(std::to_string(dataKind) + (asksQuantity ? " asks" : " does not ask"));
            const fs::path input = test::WriteFile(m_folder / "bid.d86", Bid(dataKind, asksQuantity));
            const test::ProcessResult result = Convert(input);
            ASSERT_EQ(result.status, 0);
            // Read before the inner loop below, whose conversions write to the same output path.
            const std::string file = test::ReadFile(m_output);
            // Holds in all four combinations: the offered 3.000 stays in record 23, whether or not
            // it was asked for.
            EXPECT_THAT(file, HasSubstr("\n2301010010  00000010000 000000025000 00000003000"));
            // A bid has the record 21 only where it asks for the quantity.
            if (asksQuantity) {
                EXPECT_THAT(file, HasSubstr("\n2101010010 NNN       X 00000002500m3"));
            } else if (dataKind == 86) {
                // Data kind 86 has its record 21 in any case; without the request, column 22 is
                // blank. The quantity must still be the 2500 that was read and not the bidder's
                // 3000.
                EXPECT_THAT(file, HasSubstr("\n2101010010 NNN         00000002500m3"));
            } else {
                // The line break in front ties the search to the start of a record, so a 21 inside
                // a number cannot match.
                EXPECT_THAT(file, Not(HasSubstr("\n21")));
            }

            // The other formats have room for it only where it was asked for.
            for (const auto& [driver, asked] :
                 {std::pair{"GAEB2000", "[Menge]3,000[end]"}, {"GAEBDAXML", "<Qty>3.000</Qty>"}}) {
                const test::ProcessResult other = Convert(input, {}, driver);
                ASSERT_EQ(other.status, 0);
                // Where it was asked for, 00000003000 comes out as 3.000, with a decimal comma in
                // GAEB 2000 and a point in DA XML. Otherwise the loss is only a warning: the
                // status stays 0 and the message must name the quantities.
                if (asksQuantity) {
                    EXPECT_THAT(test::ReadFile(m_output), HasSubstr(asked)) << driver;
                } else {
                    EXPECT_THAT(other.output, ContainsRegex("W: .*Nicht ausgegeben wurden: Mengen")) << driver;
                }
            }
        }
    }
}

// The position points to the description through the 0001 in column 67 of its record 28, the same
// number that follows the 41.
TEST_F(Gaeb90Batch, ABidKeepsItsExecutionDescriptions) {
    const fs::path input = Write({
        test::Gaeb90Opening("1122PPPP", 84),
        "01LV",
        "1101       N",
        "12Rohbau",
        "410001Beton allgemein",
        "42",
        "25Beton",
        "26   Beton nach Norm",
        "2101010010 NNN      A  00000002500m3",
        test::Gaeb90Record({{1, "28"}, {67, "0001"}}),
        "25Boden ausheben",
        "3101",
        End(),
    });
    const test::ProcessResult result = Convert(input);
    ASSERT_EQ(result.status, 0);
    // Record 23 must come right behind 42, so neither the texts 25 and 26 of the description nor a
    // record 21 may stand between them. The six digits are the line number that closes each
    // record.
    EXPECT_THAT(test::ReadFile(m_output), ContainsRegex("\n410001Beton allgemein +[0-9]{6}\r\n42 +[0-9]{6}\r\n23"));

    // The first entry has to name std::pair, for the type of the list is deduced from it; the
    // plain braces after it are converted to that type.
    for (const auto& [driver, number] :
         {std::pair{"GAEB2000", "[AusfNr]1[end]"}, {"GAEBDAXML", "<PerfNo>1</PerfNo>"}}) {
        const test::ProcessResult other = Convert(input, {}, driver);
        ASSERT_EQ(other.status, 0);
        EXPECT_THAT(test::ReadFile(m_output), HasSubstr(number)) << driver;
    }
}

// Data kind 83 here, unlike the bid above. Both ends of the link are checked: the number at the
// description and the reference to it.
TEST_F(Gaeb90Batch, APositionStillRefersToItsExecutionDescriptionInGaeb2000) {
    const fs::path input = Write({
        test::Gaeb90Opening("1122PPPP", 83),
        "01LV",
        "1101       N",
        "12Rohbau",
        "410001Beton allgemein",
        "42",
        "25Beton",
        "2101010010 NNN      A  00000002500m3",
        test::Gaeb90Record({{1, "28"}, {67, "0001"}}),
        "25Boden ausheben",
        "3101",
        End(),
    });
    const test::ProcessResult result = Convert(input, {}, "GAEB2000");
    ASSERT_EQ(result.status, 0);
    const std::string file = test::ReadFile(m_output);
    // The opening bracket matters: without it, the BezugAusfNr of the next check would satisfy
    // this one too.
    EXPECT_THAT(file, HasSubstr("[AusfNr]1[end]"));
    EXPECT_THAT(file, HasSubstr("[BezugAusfNr]1[end]"));
}

TEST_F(Gaeb90Batch, AFileThatCannotBeReadWholeIsRefused) {
    std::vector<std::string> lines{test::Gaeb90Opening("1122PPPP"),
                                   "01LV",
                                   "1101       N",
                                   "12Rohbau",
                                   "2101010010 NNN         00000002500m3",
                                   "25Boden ausheben",
                                   "3101"};
    // Has no record 99, but its last record closes the group. It serves only as the source for two
    // of the cuts below.
    const std::string closed = test::Gaeb90File(lines);
    // Takes away the 3101 as well, so this file ends between two records with its group still
    // open. It must follow the line that builds the closed file.
    lines.pop_back();
    const std::string open = test::Gaeb90File(lines);
    // Complete down to record 99, so that the refusal comes from the mask and not from a missing
    // end.
    const std::string withoutMask =
        test::Gaeb90File({test::Gaeb90Opening(""), "01LV", "1101       N", "2101010010 NNN", "25Boden", "3101", End()});
    const struct {
        const char* fault;
        std::string file;
        const char* reason;
    } cases[] = {
        {"cut inside a record", closed.substr(0, closed.find("Boden") + 3), "Zeilenart 99"},
        {"cut between two records", open, "Zeilenart 99"},
        {"cut inside the closing record", closed.substr(0, closed.size() - 5), "Zeilenart 99"},
        {"without a mask", withoutMask, "Ordnungszahl-Interpretation fehlt"},
    };
    // The first case ends in "Bod". The third loses the last five characters of record 31, which
    // then no longer counts as closing the group.
    for (const auto& [fault, file, reason] : cases) {
        SCOPED_TRACE(fault);
        const fs::path input = test::WriteFile(m_folder / "lv.d83", file);
        // Once the program finds the input format by itself, once it is told; the refusal must be
        // the same.
        for (const std::vector<std::string>& type : {std::vector<std::string>{}, {"-I", "GAEB90"}}) {
            const test::ProcessResult result = Convert(input, type);
            EXPECT_EQ(result.status, 3);
            EXPECT_THAT(result.output, HasSubstr(reason));
            // A refused file must leave no output behind. This check works because no conversion
            // in this test succeeds and the folder is new.
            EXPECT_FALSE(fs::exists(m_output));
        }
    }
}

TEST_F(Gaeb90Batch, AFileWithoutRecord99IsReadWhenItsLvIsClosed) {
    const fs::path input = Write({
        test::Gaeb90Record({{1, "00"}, {11, "83L"}, {63, "1122PPPPI90X"}}),
        "01Los-LV",
        "10 1Rohbau",
        "11 1       N",
        "12Erdarbeiten",
        "11 1 1     N",
        "12Aushub",
        "21 1 1  10 NNN         00000002500m3",
        "25Boden ausheben",
        "31 1 1",
        "31 1",
        "33 1",
        "10 2Ausbau",
        "11 1       N",
        "12Putz",
        "11 1 1     N",
        "12Innenputz",
        "21 1 1  10 NNN         00000010000m2",
        "25Putz auftragen",
        "31 1 1",
        "31 1",
        "33 2",
    });
    for (const auto& [driver, target] :
         {std::pair{"GAEB90", "out.d83"}, {"GAEB2000", "out.p83"}, {"GAEBDAXML", "out.x83"}}) {
        SCOPED_TRACE(driver);
        const fs::path output = m_folder / target;
        const test::ProcessResult result = test::RunKavro({"-b", "-i", input, "-o", output, "-O", driver});
        ASSERT_EQ(result.status, 0);
        // One line says it all.
        EXPECT_THAT(result.output, testing::MatchesRegex("W: [^\n]*Zeilenart 99[^\n]*Zeilenart 33, Zeile 22\\.\n"));
        // Without the checking tool the test covers only the status and the single warning, not
        // the content of the three outputs.
        if (test::LvCheckRuns()) {
            EXPECT_EQ(test::LvCheckFaults({"compare", input, output}), "");
        }
    }
}

// A file that breaks off inside its record 99 holds its whole LV: it is read, and the cut is named.
TEST_F(Gaeb90Batch, AFileCutInsideRecord99IsReadAndTheCutNamed) {
    const std::string file =
        test::Gaeb90File({test::Gaeb90Opening("1122PPPP"), "01LV", "1101       N", "12Rohbau",
                          "2101010010 NNN         00000002500m3", "25Boden ausheben", "3101", End()});
    const struct {
        const char* name;
        std::string file;
        const char* warnings;
    } cases[] = {
        {"whole", file, ""},
        {"cut inside record 99", file.substr(0, file.size() - 20),
         "W: [^\n]*Die Datei bricht in der Zeile mit der Zeilenart 99 [^\n]* ab, Zeile 8\\.\n"},
    };
    for (const auto& [name, bytes, warnings] : cases) {
        SCOPED_TRACE(name);
        const test::ProcessResult result = Convert(test::WriteFile(m_folder / "lv.d83", bytes), {}, "GAEB2000");
        ASSERT_EQ(result.status, 0);
        // MatchesRegex has to match the whole output, so the empty pattern of the uncut file
        // demands that there is no message at all.
        EXPECT_THAT(result.output, testing::MatchesRegex(warnings));
        EXPECT_THAT(test::ReadFile(m_output), HasSubstr("[Menge]2,500[end]"));
    }
}

// The lines from the first Los to the end record, without their numbers.
std::string BodyOf(const std::string& file) {
    std::string body;
    // Starts at the first record 10 and goes from line end to line end. The last line end has
    // nothing behind it and stops the loop; a file without a Los gives an empty string.
    for (std::size_t at = file.find("\r\n10"); at != std::string::npos && at + 2 < file.size();
         at = file.find("\r\n", at + 2)) {
        // Skips the line end and keeps columns 1 to 74. The line number in columns 75 to 80 is
        // dropped, so equal records compare equal wherever they stand.
        body += file.substr(at + 2, 74) + '\n';
    }
    return body;
}

TEST_F(Gaeb90Batch, LoseStayLoseAndTheMaskStaysAsItWas) {
    const fs::path input = Write({
        test::Gaeb90Record({{1, "00"}, {11, "83L"}, {63, "1122PPPPI90X"}}),
        "01Los-LV",
        "10 1Rohbau",
        "11 1       N",
        "12Erdarbeiten",
        "11 1 1     N",
        "12Aushub",
        "21 1 1  10 NNN         00000002500m3",
        "25Boden ausheben",
        "31 1 1",
        "31 1",
        "33 1",
        "10 2Ausbau",
        "11 1       N",
        "12Putz",
        "11 1 1     N",
        "12Innenputz",
        "21 1 1  10 NNN         00000010000m2",
        "25Putz auftragen",
        "31 1 1",
        "31 1",
        "33 2",
        End("00002"),
    });
    const std::string tender = test::ReadFile(input);
    // Makes sure that the expected body is not empty; otherwise two empty bodies would pass as
    // equal below.
    ASSERT_THAT(BodyOf(tender), HasSubstr("\n10 2Ausbau "));
    // Where the Los is a level of the OZ on the way, it must become a Los again.
    for (const char* via : {"", "GAEB2000", "GAEBDAXML"}) {
        SCOPED_TRACE(via);
        fs::path source = input;
        // An empty name means the direct way from GAEB 90 to GAEB 90. Otherwise the file goes
        // through the other format first, and the second run gets no -I, so it has to find that
        // format itself.
        if (*via != '\0') {
            source = m_folder / (std::string("lv.") + via);
            const test::ProcessResult there = test::RunKavro({"-b", "-i", input, "-o", source, "-O", via});
            ASSERT_EQ(there.status, 0);
        }
        const test::ProcessResult result = Convert(source);
        ASSERT_EQ(result.status, 0);
        // Only the way back must be free of messages; of the first step, just the status is
        // checked.
        EXPECT_EQ(result.output, "");
        const std::string file = test::ReadFile(m_output);
        EXPECT_THAT(file, ContainsRegex("^00 +83L +1122PPPPI90X"));
        // The body reaches down to record 99 with its count, which is why the input ends with
        // 00002 for its two positions.
        EXPECT_EQ(BodyOf(file), BodyOf(tender));
    }

    // A lot of GAEB DA XML is a Los of GAEB 90.
    const test::ProcessResult result = Convert(test::SourcePath("tests/app/fixtures/contract.x86"));
    ASSERT_EQ(result.status, 0);
    const std::string file = test::ReadFile(m_output);
    // The 60 characters after the 00 put the mask in column 63. It is filled up with zeros to nine
    // places: 11PPPI becomes 11PPPI000, followed by 90.
    EXPECT_THAT(file, ContainsRegex("\n00.{60}11PPPI00090X"));
    EXPECT_THAT(file, HasSubstr("\n10 1Haus A "));
}

// A call for bids that declares three places for each group level, four for the item and one for the index.
std::string WideTender(const std::vector<std::array<std::string, 3>>& ozs) {
    std::string body;
    // Numbers the entries so that the IDs G1, S1, I1, G2 and so on are unique in the file.
    int id = 0;
    // Each entry makes a group of its own with one subgroup and one item; entries with the same
    // group number are not merged. The numbers go into the XML unescaped, leading zeros or blanks
    // included.
    for (const auto& [group, subgroup, item] : ozs) {
        const std::string n = std::to_string(++id);
        body += "<BoQCtgy ID=\"G" + n + "\" RNoPart=\"" + group +
                "\"><LblTx><p><span>Titel</span></p></LblTx><BoQBody>" + "<BoQCtgy ID=\"S" + n + "\" RNoPart=\"" +
                subgroup + "\"><LblTx><p><span>Untertitel</span></p></LblTx>" + "<BoQBody><Itemlist><Item ID=\"I" + n +
                "\" RNoPart=\"" + item + "\"><Qty>2.000</Qty><QU>m</QU>" +
                "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>Leistung</span></p>" +
                "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item></Itemlist></BoQBody>" +
                "</BoQCtgy></BoQBody></BoQCtgy>";
    }
    // Declares 3 + 3 + 4 + 1 = 11 places, two more than the nine that a GAEB 90 mask has.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA83/3.3\">"
           "<GAEBInfo><Version>3.3</Version><VersDate>2021-05</VersDate></GAEBInfo><Award><DP>83</DP><BoQ ID=\"B\">"
           "<BoQInfo><Name>LV</Name>"
           "<BoQBkdn><Type>BoQLevel</Type><Length>3</Length><Num>Yes</Num></BoQBkdn>"
           "<BoQBkdn><Type>BoQLevel</Type><Length>3</Length><Num>Yes</Num></BoQBkdn>"
           "<BoQBkdn><Type>Item</Type><Length>4</Length><Num>Yes</Num></BoQBkdn>"
           "<BoQBkdn><Type>Index</Type><Length>1</Length><Num>No</Num></BoQBkdn>"
           "</BoQInfo><BoQBody>" +
           body + "</BoQBody></BoQ></Award></GAEB>\n";
}

// The longest numbers decide: group 2 needs one place, subgroup 10 two and item 20 two, and the
// unused index goes, so the mask is 122PP. The first OZ becomes 1, 01, 10 or, filled with blanks,
// 1, " 1", 10, which keeps the filling of the source.
TEST_F(Gaeb90Batch, AMaskWiderThanGaeb90IsNarrowedToThePlacesThatTheOzsUse) {
    const struct {
        const char* filling;
        std::vector<std::array<std::string, 3>> ozs;
        const char* firstPosition;
    } cases[] = {
        {"zeros", {{"001", "001", "0010"}, {"002", "010", "0020"}}, "2110110 "},
        {"blanks", {{"  1", "  1", "  10"}, {"  2", " 10", "  20"}}, "211 110 "},
    };
    for (const auto& [filling, ozs, firstPosition] : cases) {
        SCOPED_TRACE(filling);
        const test::ProcessResult result = Convert(test::WriteFile(m_folder / "lv.x83", WideTender(ozs)));
        ASSERT_EQ(result.status, 0);
        // The LV has a name and no label, which record 01 would hold.
        EXPECT_EQ(result.output,
                  "W: Hinweis                        Im Kopf der GAEB90-Datei ist kein Platz für diese "
                  "Angaben; sie wurden nicht ausgegeben: Name des LV.\n");
        const std::string file = test::ReadFile(m_output);
        EXPECT_THAT(file, ContainsRegex("^00 +83L +122PP000090 "));
        EXPECT_THAT(file, HasSubstr(std::string("\n") + firstPosition + "   NNN"));
        // The same for both fillings, since 2, 10 and 20 fill their places completely.
        EXPECT_THAT(file, HasSubstr("\n2121020    NNN"));
    }

    // Only where the numbers themselves need more places than GAEB 90 has is it refused.
    const test::ProcessResult result =
        Convert(test::WriteFile(m_folder / "lv.x83", WideTender({{"001", "001", "0010"}, {"999", "999", "9999"}})));
    // 999.999.9999 needs 3 + 3 + 4 = 10 places. It is element 6 because groups and subgroups count
    // too: three elements for the first entry, three for the second.
    EXPECT_EQ(result.status, 3);
    // The OZ that needs the most places is named once, with its place.
    EXPECT_THAT(result.output, HasSubstr("nicht mehr als 9 Stellen lang sein! Die meisten Stellen braucht die "
                                         "Ordnungszahl \"999.999.9999\" im 6. Element des eingelesenen LV.\n"));
}

// Record 99 has room for five digits, so 100000 is written as 00000.
TEST_F(Gaeb90Batch, AnLvOf100000PositionsEndsWithTheLastFiveDigitsOfItsCount) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const fs::path input = m_folder / "x.d86";
    ASSERT_EQ(test::RunLvCheck({"make", "100000", input}).status, 0);
    const test::ProcessResult result = Convert(input);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");

    const std::string file = test::ReadFile(m_output);
    std::size_t positions = 0;
    // Counts the records 21 themselves, because the 00000 in record 99 would look the same for an
    // LV without positions.
    for (std::size_t at = file.find("\r\n21"); at != std::string::npos; at = file.find("\r\n21", at + 1)) {
        ++positions;
    }
    EXPECT_EQ(positions, 100'000U);
    // 2 + 67 columns lead up to the count in column 70, and the six digits of the line number
    // complete the 80. The end anchor makes this the last record.
    EXPECT_THAT(file, ContainsRegex("\r\n99[^\r]{67}00000[0-9]{6}\r\n$"));
}

}  // namespace

namespace {

// A value that the reader cannot take as it stands is named, even where it reads as nothing at all.
TEST_F(Gaeb90Batch, AQuantityThatComesOutZeroFromSomethingElseIsNamed) {
    // Built by count, since a string literal would end at its first NUL. Both fields have 12
    // characters and fill columns 23 to 34, up to the unit in column 35.
    const std::string nul(12, '\0');
    for (const std::string& field : {nul, std::string("   abcdefghi")}) {
        const fs::path input = Write(
            {test::Gaeb90Opening("PPPP"), test::Gaeb90Record({{1, "210010     NNN"}, {23, field}, {35, "m3"}}), End()});
        const test::ProcessResult result = Convert(input, {}, "GAEBDAXML");
        ASSERT_EQ(result.status, 0);
        EXPECT_THAT(result.output, HasSubstr("W: Fehler  [Zeile      2 Sp.  23] Element ist keine Gleitpunktzahl"));
    }

    // From DA XML, a quantity too small for three places rounds to zero; that is a change like any other.
    std::string lv = test::ReadFile(test::SourcePath("tests/app/fixtures/contract.x86"));
    // The search includes the unit to find the right position, but only the 17 characters of
    // "<Qty>20.000</Qty>" are replaced. If the fixture loses this text, find returns npos and
    // replace throws.
    lv.replace(lv.find("<Qty>20.000</Qty><QU>m2</QU>"), 17, "<Qty>1e-308</Qty>");
    const test::ProcessResult result = Convert(test::WriteFile(m_folder / "tiny.x86", lv));
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output, ContainsRegex("W: Menge oder Einheitspreis der Position \"1.01.010.A\" wurde auf drei"));
}

}  // namespace
