// ÖNORM A2063 on the built program: a scanned LV goes out and comes back as the same positions, and what the
// standard cannot hold is refused before any file is touched.
#include <gmock/gmock.h>

#include <regex>

#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Converts files with the built program in batch mode and checks the exit status, the messages and
// the written XML together. The fixture prepares a scanned sample for each test; Convert sends it
// or a fixture file through the driver, and some tests feed the result back in and export it as
// GAEB DA XML to see what survives. A status of 0 goes with a written file and 3 with a refused or
// failed run, after which some tests also look at what is left on disk.
constexpr std::string_view kDriver = "ÖNORM A2063";

// The search resumes one character after each hit, so overlapping occurrences count as well: "aa"
// occurs twice in "aaa".
std::size_t CountOf(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class OnormA2063 : public testing::Test {
protected:
    OnormA2063() {
        // The sample's positions have four places; the standard has two.
        const std::string sample = test::ReadFile(test::SourcePath("samples/Doppelgarage.txt"));
        // A line that starts with 01 02 0030 and two blanks comes out as 01 02 30 and four blanks:
        // two zeros go and two blanks are added, so the columns behind keep their places.
        // multiline lets ^ match at each line.
        const std::regex place(R"(^(\d\d \d\d) 00(\d\d)  )", std::regex::multiline);
        test::WriteFile(m_text, std::regex_replace(sample, place, "$1 $2    "));
    }

    // The status is left to the caller, since some tests expect a refusal. scanned adds the name
    // of the text format, which only the plain-text sample is given.
    test::ProcessResult Convert(const fs::path& input, const fs::path& output, std::string_view driver,
                                bool scanned = false) const {
        std::vector<std::string> arguments{"-b", "-i", input, "-o", output, "-O", std::string(driver)};
        if (scanned) {
            arguments.insert(arguments.end(), {"-F", "Kavro DBD-Kalk.ansätze"});
        }
        return test::RunKavro(arguments);
    }

    // The order matters: members are initialized as declared, and the two paths below are built
    // from the folder. They are set before the constructor's body writes m_text.
    test::TempDir m_folder;
    fs::path m_text = m_folder / "dg.txt";
    fs::path m_onlv = m_folder / "d.onlv";
};

TEST_F(OnormA2063, AScannedLvGoesOutAndComesBackWithItsPositions) {
    const test::ProcessResult result = Convert(m_text, m_onlv, kDriver, true);
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("Die Einheit \"St\" wird in der Schreibweise der ÖNORM A2063 als \"Stk\" "
                                         "ausgegeben: OZ 01.03.30."));
    const std::string file = test::ReadFile(m_onlv);
    EXPECT_THAT(file, HasSubstr(R"(<onlv xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">)"));
    EXPECT_THAT(file, HasSubstr("<ausschreibungs-lv>"));
    EXPECT_THAT(file, HasSubstr("<gliederung-lg>"));
    EXPECT_EQ(CountOf(file, R"(<ungeteilteposition mfv="">)"), 11U);
    const std::size_t first = file.find("<ungeteilteposition");
    // The class [^$] also matches line breaks, so the pattern spans elements on different lines;
    // the cut to 1000 characters keeps it near the first position. The figures belong together:
    // 96.00 times 4.80 is 460.80.
    EXPECT_THAT(file.substr(first, 1000), testing::ContainsRegex("<einheit>m²</einheit>[^$]*<lvmenge>96.00</lvmenge>"
                                                                 "[^$]*<gesamt>4.80</gesamt>[^$]*"
                                                                 "<pospreis>460.80</pospreis>"));

    const fs::path direct = m_folder / "dg.x83";
    const fs::path back = m_folder / "b.x83";
    // The yardstick for the way back: the same text exported without the detour through A2063.
    ASSERT_EQ(Convert(m_text, direct, "GAEBDAXML", true).status, 0);
    const test::ProcessResult read = Convert(m_onlv, back, "GAEBDAXML");
    ASSERT_EQ(read.status, 0);
    SKIP_WITHOUT_LVCHECK();
    // The one difference is the spelling named above.
    const test::ProcessResult compared = test::RunLvCheck({"compare", back, direct});
    EXPECT_THAT(compared.output, HasSubstr("1.3.30: unit 'Stk' -> 'St'\n11 positions, 1 differences"));
}

TEST_F(OnormA2063, PositionsWithAnIndexShareTheirBasicText) {
    const test::ProcessResult result = Convert(test::SourcePath("tests/app/fixtures/follow_on.x83"), m_onlv, kDriver);
    ASSERT_EQ(result.status, 0);
    const std::string file = test::ReadFile(m_onlv);
    // Two positions, one basic text: T is written once, and the items A and B carry X and Y of
    // their own.
    EXPECT_EQ(CountOf(file, "<grundtext>"), 1U);
    EXPECT_THAT(file, HasSubstr("<grundtext>\r\n                    <langtext><p>T</p></langtext>"));
    EXPECT_THAT(file, testing::ContainsRegex(R"(<folgeposition ftnr="A" mfv="">[^$]*<p>X</p>)"));
    EXPECT_THAT(file, testing::ContainsRegex(R"(<folgeposition ftnr="B" mfv="">[^$]*<p>Y</p>)"));

    const fs::path back = m_folder / "b.x83";
    ASSERT_EQ(Convert(m_onlv, back, "GAEBDAXML").status, 0);
    const std::string x83 = test::ReadFile(back);
    // On the way back each position gets the whole text again: the shared T, a line of 21 hyphens
    // and its own part.
    EXPECT_THAT(x83, HasSubstr("<span>T</span><br/><span>" + std::string(21, '-') + "</span><br/><span>X</span>"));
    EXPECT_THAT(x83, HasSubstr("<span>T</span><br/><span>" + std::string(21, '-') + "</span><br/><span>Y</span>"));
}

TEST_F(OnormA2063, RefusesWhatItCannotWriteOrReadWhole) {
    ASSERT_EQ(Convert(m_text, m_onlv, kDriver, true).status, 0);
    const std::string whole = test::ReadFile(m_onlv);

    // On Linux /dev/full can be opened, but writing to it fails for lack of space, so this reaches
    // the error while writing rather than one on opening.
    const test::ProcessResult full = Convert(m_text, "/dev/full", kDriver, true);
    EXPECT_EQ(full.status, 3);
    EXPECT_THAT(full.output, HasSubstr("E: ÖNORM-A2063-Export - Fehler: Die Export-Datei \"/dev/full\" wurde nicht "
                                       "geschrieben."));

    // Without its last 200 bytes the XML ends before its root element is closed, so the reader
    // must fail, and no target may be left behind.
    const fs::path cut = test::WriteFile(m_folder / "cut.onlv", whole.substr(0, whole.size() - 200));
    const test::ProcessResult read = Convert(cut, m_folder / "cut.x83", "GAEBDAXML");
    EXPECT_EQ(read.status, 3);
    EXPECT_THAT(read.output, HasSubstr("E: "));
    EXPECT_FALSE(fs::exists(m_folder / "cut.x83"));

    SKIP_WITHOUT_REFERENCE_DATA();
    // m_onlv still holds the first export. A refused run onto the same path must leave it byte for
    // byte, which the last line checks.
    const test::ProcessResult flat = Convert(test::ReferenceSample("geoelektrik.x83"), m_onlv, kDriver);
    EXPECT_EQ(flat.status, 3);
    EXPECT_THAT(flat.output, HasSubstr("Gruppenstufen"));
    EXPECT_EQ(test::ReadFile(m_onlv), whole);
}

// A bid of the standard is the whole LV: its texts go out. The trade's spellings of the standard's units take the
// standard's spelling, in both editions.
TEST_F(OnormA2063, ABidKeepsItsTextsAndTakesTheUnitsOfTheStandard) {
    const test::ProcessResult result = Convert(test::SourcePath("tests/app/fixtures/bid_units.x84"), m_onlv, kDriver);
    ASSERT_EQ(result.status, 0);
    const std::string file = test::ReadFile(m_onlv);
    EXPECT_THAT(file, HasSubstr("<angebots-lv>"));
    EXPECT_THAT(file, HasSubstr("<stichwort>Mauerwerk</stichwort>"));
    EXPECT_THAT(file, HasSubstr("<p>Ziegel 25 cm</p>"));
    for (const std::string_view unit : {"m²", "Stk", "PA", "h"}) {
        EXPECT_THAT(file, HasSubstr("<einheit>" + std::string(unit) + "</einheit>"));
    }
    EXPECT_THAT(result.output, Not(HasSubstr("ist leer")));
}

// The mask wants a sub-group, and the group 03 holds its positions directly: the standard cannot number them.
TEST_F(OnormA2063, RefusesAGroupThatSkipsALevelOfTheMask) {
    const test::ProcessResult result =
        Convert(test::SourcePath("tests/app/fixtures/skipped_level.x83"), m_onlv, kDriver);
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, testing::ContainsRegex("E: .*Unzulässige leere Hierarchiestufe in Ordnungszahl "
                                                      "\"03\\.__\""));
    // The word may occur once only, so a message repeated for each position of the group would
    // fail.
    EXPECT_EQ(CountOf(result.output, "Hierarchiestufe"), 1U) << result.output;
    EXPECT_FALSE(fs::exists(m_onlv));
}

// A bid whose positions have a unit or a price but no quantity: the standard wants one, and none is made up.
TEST_F(OnormA2063, RefusesPositionsWithoutAQuantityAndNamesThem) {
    const auto item = [](std::string_view number, std::string_view content) {
        return "<Item RNoPart=\"" + std::string(number) + "\">" + std::string(content) +
               "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>P</span></p></TextOutlTxt>"
               "</OutlTxt></OutlineText></CompleteText></Description></Item>";
    };
    const fs::path source = test::WriteFile(
        m_folder / "unmeasured.x84",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA84/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>84</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo><BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>Item</Type><Length>2</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody>"
        "<BoQCtgy RNoPart=\"01\"><LblTx><p><span>G</span></p></LblTx><BoQBody>"
        "<BoQCtgy RNoPart=\"01\"><LblTx><p><span>U</span></p></LblTx><BoQBody><Itemlist>" +
            item("01", "<Qty>2.000</Qty><QU>m2</QU><UP>3.00</UP><IT>6.00</IT>") +
            item("02", "<QU>h</QU><UP>40.00</UP>") + item("03", "<QU>psch</QU><UP>500.00</UP>") +
            "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>");
    const test::ProcessResult result = Convert(source, m_onlv, kDriver);
    EXPECT_EQ(result.status, 3);
    // Position 01 has a quantity and must not be named. The two that lack one follow each other
    // and appear as a range, with the two groups of the mask in front: 01.01.02 to 01.01.03.
    EXPECT_THAT(result.output, testing::ContainsRegex("E: .*haben keine, die Datei wird nicht geschrieben: OZ "
                                                      "01\\.01\\.02 bis 01\\.01\\.03"));
    EXPECT_FALSE(fs::exists(m_onlv));
}

// A repair that concerns every position is one line of the log, not one for each.
TEST_F(OnormA2063, ALargeLvWithQuantitiesOfThreePlacesGivesAShortLog) {
    // Pads to two digits, as the Length of 2 in the levels demands: 7 becomes 07, 50 stays. Valid
    // up to 99.
    const auto two = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    std::string body;
    int n = 0;
    for (int group = 1; group <= 10; ++group) {
        body += "<BoQCtgy RNoPart=\"" + two(group) + "\"><LblTx><p><span>G</span></p></LblTx><BoQBody>";
        for (int sub = 1; sub <= 20; ++sub) {
            body += "<BoQCtgy RNoPart=\"" + two(sub) + "\"><LblTx><p><span>U</span></p></LblTx><BoQBody><Itemlist>";
            for (int item = 1; item <= 50; ++item) {
                // n runs on across all groups, so 10 + n % 90 stays between 10 and 99 and the
                // quantities vary: the first is 1.115, the 89th 1.995, the 90th 1.105. Each has a
                // 5 in the third place, so each needs rounding to two.
                body += "<Item RNoPart=\"" + two(item) + "\"><Qty>1." + std::to_string(10 + ++n % 90) + "5" +
                        "</Qty><QU>m2</QU><UP>2.50</UP><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt>"
                        "<p><span>P</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>"
                        "</Item>";
            }
            body += "</Itemlist></BoQBody></BoQCtgy>";
        }
        body += "</BoQBody></BoQCtgy>";
    }
    std::string levels;
    for (const std::string_view type : {"BoQLevel", "BoQLevel", "Item"}) {
        levels += "<BoQBkdn><Type>" + std::string(type) + "</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>";
    }
    const fs::path source = test::WriteFile(
        m_folder / "large.x86",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA86/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>86</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo>" +
            levels + "</BoQInfo><BoQBody>" + body + "</BoQBody></BoQ></Award></GAEB>");
    const fs::path log = m_folder / "large.log";
    // Started directly because Convert has no place for -log.
    const test::ProcessResult result =
        test::RunKavro({"-b", "-i", source, "-o", m_onlv, "-O", std::string(kDriver), "-log", log});
    ASSERT_EQ(result.status, 0);
    // 10 groups of 20 sub-groups of 50 positions.
    EXPECT_EQ(CountOf(test::ReadFile(m_onlv), "<lvmenge>"), 10000U);
    const std::string written = test::ReadFile(log);
    // Fewer bytes than positions: even one short line per position would break this limit.
    EXPECT_LT(written.size(), 10000U) << written.substr(0, 2000);
    EXPECT_EQ(CountOf(written, "Nachkommastellen"), 1U);
    EXPECT_THAT(written, HasSubstr("Die Mengen von 10000 Positionen"));
}

}  // namespace
