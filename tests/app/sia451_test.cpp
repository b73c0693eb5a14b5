// SIA 451 on the built program: an LV goes out as its records and comes back as the same positions.
#include <gmock/gmock.h>

#include <numeric>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Two articles of a wholesaler: the shortest road to an LV without a group.
constexpr std::string_view kArticles =
    "V;050;A;20250408;EUR;Katalog;\r\n"
    "A;N;4711;Melder mit einem Namen, der umbricht;Typ 420;Stck;1;1;12400;\r\n"
    "A;N;4712;Sockel;weiß;lfm;1;1;5;\r\n";

class Sia451 : public testing::Test {
protected:
    test::ProcessResult Convert(const fs::path& input, const fs::path& output, const std::string& driver) const {
        return test::RunKavro({"-b", "-i", input, "-o", output, "-O", driver, "-log", m_log});
    }

    std::vector<std::string> Lines(const fs::path& file) const {
        std::string bytes = test::ReadFile(file);
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        std::erase(bytes, '\r');
        std::vector<std::string> lines;
        for (const std::string_view line : Split(WithoutTrailing(bytes, "\n"), '\n')) {
            lines.emplace_back(line);
        }
        return lines;
    }

    std::string Log() const {
        std::string log = fs::exists(m_log) ? AnsiToUtf8(test::ReadFile(m_log)) : std::string();
        std::erase(log, '\r');
        return log;
    }

    test::TempDir m_folder;
    fs::path m_log = m_folder / "log.txt";
    fs::path m_export = m_folder / "c.s86";
};

TEST_F(Sia451, APositionIsItsRecordsAndComesBack) {
    const fs::path input = test::WriteFile(m_folder / "katalog.001", chain(Utf8ToAnsi(kArticles)).CharToOemA().Str());
    ASSERT_EQ(Convert(input, m_export, "SIA451").status, 0) << Log();
    // A batch run writes the file that it names, not the name that the option sheet proposes. The second lines of the
    // short texts go on into the long texts, which the run names, as it names the chapter that the file adds.
    EXPECT_EQ(Log(),
              "W: Das Format SIA 451 verlangt ein Kapitel über den Positionen, das das LV nicht hat; die Positionen "
              "wurden in das Kapitel 001 gestellt, und ihre OZ beginnen mit dessen Nummer: 1 bis 2\n"
              "W: Der Kurztext einer Position hat im Format SIA 451 eine Zeile von 30 Zeichen; die weiteren Zeilen "
              "stehen am Anfang des Langtextes bei: 1 bis 2\n");
    EXPECT_FALSE(fs::exists(m_folder / "SIA451.01s"));
    const std::vector<std::string> lines = Lines(m_export);
    ASSERT_EQ(lines.size(), 16U);
    EXPECT_EQ(lines[0], "A      451-92                            1 BC");
    // Without a group every position stands in chapter 001, and the second line of a short text is the first text
    // line. An article's long text repeats its short text.
    const std::string head = "G001   000001" + std::string(28, ' ');
    const std::string gap(50, ' ');
    EXPECT_EQ(lines[1], head + '2' + gap + "Melder mit einem Namen, der");
    EXPECT_EQ(lines[2], "G001   0000010001" + std::string(24, ' ') + '3' + gap + "umbricht");
    EXPECT_EQ(lines[3], "G001   0000010002" + std::string(24, ' ') + '3' + gap + "Typ 420");
    EXPECT_THAT(lines, testing::Contains(head + '5' + std::string(16, ' ') + "Stck"));
    EXPECT_THAT(lines, testing::Contains("G001   000002" + std::string(28, ' ') + '5' + std::string(16, ' ') + "lfm"));
    EXPECT_THAT(lines, testing::Contains(head + "6 A+0000000001000   +000000012400       001"));
    EXPECT_EQ(VunOemToAnsi(lines[10]).Mid(92).View(), Utf8ToAnsi("weiß"));
    EXPECT_EQ(lines[15], "Z" + std::string(44, ' ') + "0000000000015   -000000000001");

    const fs::path back = m_folder / "back.x83";
    ASSERT_EQ(Convert(m_export, back, "GAEBDAXML").status, 0) << Log();
    // Priced, the file is read as a contract, which keeps its prices.
    SKIP_WITHOUT_LVCHECK();
    EXPECT_EQ(test::RunLvCheck({"dump", back}).output,
              "GAEB DA XML, phase 86, 2 positions\n"
              "1.1\t1.000\tStck\t124.000\tMelder mit einem Namen, der\n"
              "1.2\t1.000\tlfm\t0.050\tSockel\n");
}

// More records than the export holds in memory: those written ahead come back in their place, and the end counts all.
TEST_F(Sia451, ALargeLvKeepsTheOrderAndTheCountOfItsRecords) {
    constexpr int kArticleCount = 4000;
    std::string articles = "V;050;A;20250408;EUR;Katalog;\r\n";
    for (int n = 1; n <= kArticleCount; ++n) {
        const std::string number = std::to_string(n);
        articles += "A;N;" + number + ";Artikel " + number + " mit einem Namen, der umbricht;Typ " + number +
                    ";Stck;1;1;100;\r\n";
    }
    const fs::path input = test::WriteFile(m_folder / "katalog.001", articles);
    ASSERT_EQ(Convert(input, m_export, "SIA451").status, 0) << Log();
    const std::vector<std::string> lines = Lines(m_export);
    ASSERT_GT(test::ReadFile(m_export).size(), 2U << 20);
    EXPECT_TRUE(lines[0].starts_with("A "));
    std::vector<int> positions;
    for (const std::string& line : lines) {
        if (line.starts_with('G') && line[41] == '2') {
            positions.push_back(std::stoi(line.substr(7, 6)));
        }
    }
    std::vector<int> expected(kArticleCount);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(positions, expected);
    const std::string count = std::to_string(lines.size() - 1);
    EXPECT_EQ(lines.back(),
              "Z" + std::string(44, ' ') + std::string(13 - count.size(), '0') + count + "   -000000000001");

    // Read back, a file of this size gives its pages back as the import walks through it, and loses no record of
    // a position (the LV that comes back has a chapter of its own).
    const fs::path again = m_folder / "again.s86";
    ASSERT_EQ(Convert(m_export, again, "SIA451").status, 0) << Log();
    const auto positionRecords = [](const std::vector<std::string>& all) {
        std::vector<std::string> records;
        std::ranges::copy_if(all, std::back_inserter(records),
                             [](const std::string& line) { return line.starts_with('G') && line[41] != '1'; });
        return records;
    };
    EXPECT_EQ(positionRecords(Lines(again)), positionRecords(lines));
}

TEST_F(Sia451, GroupsAreChaptersInTheOrderOfTheLv) {
    SKIP_WITHOUT_REFERENCE_DATA();
    ASSERT_EQ(Convert(test::ReferenceSample("geoelektrik.d83"), m_export, "SIA451").status, 0) << Log();
    const std::vector<std::string> lines = Lines(m_export);
    std::string kinds;
    std::vector<std::string> chapters;
    for (const std::string& line : lines) {
        kinds += line[0] == 'G' ? line[41] : line[0];
        if (line[0] == 'B') {
            chapters.push_back(line.substr(81, 3));
        }
    }
    EXPECT_THAT(kinds, testing::MatchesRegex("AB+(1(23*5?6?)*)+Z"));
    EXPECT_EQ(chapters, (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(lines.back().substr(45, 13), VunStrAdjustRightPad(std::to_string(lines.size() - 1), 13, '0').Str());
    EXPECT_THAT(Log(), HasSubstr("W: Im Format SIA 451 ist nicht für alle Angaben des LV Platz. Nicht ausgegeben "
                                 "wurden: Hinweistexte und Vorbemerkungen.\n"));

    const fs::path back = m_folder / "back.x83";
    ASSERT_EQ(Convert(m_export, back, "GAEBDAXML").status, 0) << Log();
    const std::string original = test::RunLvCheck({"dump", test::ReferenceSample("geoelektrik.d83")}).output;
    const std::string again = test::RunLvCheck({"dump", back}).output;
    EXPECT_EQ(std::ranges::count(again, '\n'), std::ranges::count(original, '\n'));
}

TEST_F(Sia451, AnExportOntoItsOwnInputLeavesIt) {
    const fs::path input = test::WriteFile(m_folder / "katalog.001", std::string(kArticles));
    ASSERT_EQ(Convert(input, m_export, "SIA451").status, 0) << Log();
    const std::string before = test::ReadFile(m_export);
    const test::ProcessResult again = Convert(m_export, m_export, "SIA451");
    EXPECT_EQ(again.status, 3);
    EXPECT_THAT(Log(), HasSubstr("E: SIA451-Export - Fehler: Der Dateiname ist identisch mit dem des "
                                 "Leistungsverzeichnisses."));
    EXPECT_EQ(test::ReadFile(m_export), before);
}

// The format has no place for alternatives, nor for a position that is omitted, nor for a reference to another or a
// surcharge position, nor for a lump-sum mark beside the unit "psch", which with a quantity up to 1 is a lump sum: each
// is named with its elements, as is a group whose title goes on beyond the one line of a chapter's title, and a
// position whose short text goes on into its long text. A blank unit stays blank.
TEST_F(Sia451, NamesTheMarksItCannotHoldAndInventsNoUnit) {
    const auto item = [](std::string_view number, std::string_view inner) {
        return "<Item RNoPart=\"" + std::string(number) + "\">" + std::string(inner) +
               "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>P" + std::string(number) +
               "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    };
    const auto group = [](std::string_view number, std::string_view mark, const std::string& items,
                          std::string_view title = {}) {
        return "<BoQCtgy RNoPart=\"" + std::string(number) + "\"><LblTx><p><span>" +
               (title.empty() ? "G" + std::string(number) : std::string(title)) + "</span></p></LblTx>" +
               std::string(mark) + "<BoQBody><Itemlist>" + items + "</Itemlist></BoQBody></BoQCtgy>";
    };
    std::string referred = item("90", "<Qty>1.000</Qty><QU>m</QU>");
    referred.insert(5, " ID=\"Ziel\"");
    const std::string body =
        group("01", "<ALNBGroupNo>1</ALNBGroupNo><ALNBSerNo>0</ALNBSerNo>",
              item("10", "<Qty>3.000</Qty><QU></QU>") + item("20", "<Qty>2.000</Qty><QU>m</QU>")) +
        group(
            "02", "<ALNBGroupNo>1</ALNBGroupNo><ALNBSerNo>1</ALNBSerNo>",
            item("10", "<NotAppl>Yes</NotAppl><Qty>2.000</Qty><QU>m</QU>") + item("20", "<Qty>2.000</Qty><QU>m</QU>")) +
        group("03", "",
              item("10", "<ALNGroupNo>2</ALNGroupNo><ALNSerNo>0</ALNSerNo><Qty>1.000</Qty><QU>m</QU>") +
                  item("20", "<ALNGroupNo>2</ALNGroupNo><ALNSerNo>1</ALNSerNo><Qty>1.000</Qty><QU>m</QU>") +
                  item("30", "<QU>h</QU>") + item("40", "<LumpSumItem>Yes</LumpSumItem><Qty>1.000</Qty><QU>pau</QU>") +
                  item("50", "<LumpSumItem>Yes</LumpSumItem><Qty>1.000</Qty><QU>psch</QU>") +
                  item("60", "<Qty>0.000</Qty><QU>psch</QU>") + item("70", "<Qty>1.000</Qty><QU>psch</QU>") +
                  item("80", "<LumpSumItem>Yes</LumpSumItem><Qty>2.000</Qty><QU>psch</QU>") + referred +
                  item("95", "<RefDescr>Rep</RefDescr><RefRNo IDRef=\"Ziel\"/><Qty>1.000</Qty><QU>m</QU>") +
                  "<MarkupItem RNoPart=\"99\"><MarkupType>AllInCat</MarkupType></MarkupItem>") +
        group("04", "",
              item("10", "<Qty>1.000</Qty><QU>m</QU>") +
                  "<Item RNoPart=\"20\"><Qty>1.000</Qty><QU>m</QU><Description><CompleteText><OutlineText><OutlTxt>"
                  "<TextOutlTxt><p><span>Gerüst vorhalten über die Dauer der Arbeiten</span></p></TextOutlTxt>"
                  "</OutlTxt></OutlineText></CompleteText></Description></Item>",
              "Baustelleneinrichtung und Baustellenräumung mit allen Geräten");
    const fs::path source = test::WriteFile(
        m_folder / "lv.x83",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA83/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>83</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo><BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>Item</Type><Length>2</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody>" +
            body + "</BoQBody></BoQ></Award></GAEB>");
    ASSERT_EQ(Convert(source, m_export, "SIA451").status, 0) << Log();
    EXPECT_EQ(Log(),
              "W: Die Kennzeichnung als Grund- oder Alternativausführung hat im Format SIA 451 keinen Platz und wurde "
              "nicht ausgegeben: 01, 02, 03.10 bis 03.20\n"
              "W: Die Kennzeichnung \"entfällt\" hat im Format SIA 451 keinen Platz; die Gruppen und Positionen "
              "wurden als gewöhnliche ausgegeben: 02.10\n"
              "W: Verweise auf eine Bezugsposition oder Ausführungsbeschreibung haben im Format SIA 451 keinen Platz "
              "und wurden nicht ausgegeben: 03.95\n"
              "W: Die Überschrift einer Gruppe hat im Format SIA 451 nur eine Zeile von 30 Zeichen; gekürzt wurden "
              "die Überschriften von: 04\n"
              "W: Der Kurztext einer Position hat im Format SIA 451 eine Zeile von 30 Zeichen; die weiteren Zeilen "
              "stehen am Anfang des Langtextes bei: 04.20\n"
              "W: Zuschlagspositionen hat das Format SIA 451 nicht; sie wurden nicht ausgegeben: 03.99\n"
              "W: Die Kennzeichnung als Pauschalposition hat im Format SIA 451 keinen Platz; Positionen, deren Einheit "
              "nicht \"psch\" ist, wurden ohne sie ausgegeben: 03.40\n"
              "W: Ob eine Position mit der Einheit \"psch\" eine Pauschalposition ist, geht verloren, da das Format "
              "SIA 451 eine Pauschalposition nur an Einheit, Menge und Einheitspreis erkennt: 03.60 bis 03.80\n");
    const std::vector<std::string> lines = Lines(m_export);
    EXPECT_THAT(lines, testing::Contains("G001   000010" + std::string(28, ' ') + '5' + std::string(16, ' ')));
    EXPECT_THAT(lines,
                testing::Contains(testing::StartsWith("G001   000010" + std::string(28, ' ') + "6 A+0000000003000")));
    EXPECT_THAT(test::ReadFile(m_export), testing::Not(HasSubstr("--")));
    // A unit without a quantity keeps its unit, and gets no quantity.
    EXPECT_THAT(lines, testing::Contains("G003   000030" + std::string(28, ' ') + '5' + std::string(16, ' ') + 'h'));
    EXPECT_THAT(lines,
                testing::Not(testing::Contains(testing::StartsWith("G003   000030" + std::string(28, ' ') + '6'))));
    // Read back, "psch" with the quantity 1 is a lump sum again.
    const fs::path back = m_folder / "back.x83";
    ASSERT_EQ(Convert(m_export, back, "GAEBDAXML").status, 0) << Log();
    EXPECT_THAT(test::ReadFile(back),
                HasSubstr("RNoPart=\"000050\">\r\n        <LumpSumItem>Yes</LumpSumItem>\r\n        <Qty>1.000</Qty>"));
}

// A unit price has two decimals in the file: the positions whose prices it rounds are named, and only they.
TEST_F(Sia451, NamesThePositionsWhoseUnitPricesItRounds) {
    std::string items;
    for (const auto& [number, price] :
         {std::pair{"10", "12.345"}, std::pair{"20", "12.34"}, std::pair{"30", "2.005"}}) {
        items += std::string("<Item RNoPart=\"") + number + "\"><Qty>1.000</Qty><QU>m</QU><UP>" + price +
                 "</UP><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>P" + number +
                 "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    }
    const fs::path source = test::WriteFile(
        m_folder / "lv.x84",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA84/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>84</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo><BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>Item</Type><Length>2</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody><BoQCtgy "
        "RNoPart=\"01\"><LblTx><p><span>G</span></p></LblTx><BoQBody><Itemlist>" +
            items + "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>");
    ASSERT_EQ(Convert(source, m_export, "SIA451").status, 0) << Log();
    EXPECT_THAT(Log(), HasSubstr("W: Das Format SIA 451 hat für Mengen drei und für Einheitspreise zwei "
                                 "Nachkommastellen; gerundet ausgegeben wurden die Mengen oder Einheitspreise von: "
                                 "01.10, 01.30\n"));
    const std::vector<std::string> lines = Lines(m_export);
    for (const char* price : {"000010"
                              "                            6 A+0000000001000   +000000001235",
                              "000020"
                              "                            6 A+0000000001000   +000000001234",
                              "000030"
                              "                            6 A+0000000001000   +000000000201"}) {
        EXPECT_THAT(lines, testing::Contains(testing::StartsWith(std::string("G001   ") + price)));
    }
}

}  // namespace
