// ÖNORM B 2063 on the built program: out of a GAEB file, back in, and into GAEB again.
#include <gmock/gmock.h>

#include <sstream>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

std::string Line(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(88, ' ');
    for (const auto& [column, text] : fields) {
        line.replace(column - 1, text.size(), text);
    }
    return line + "\r\n";
}

std::vector<std::vector<std::string>> Dump(const fs::path& file) {
    const test::ProcessResult dump = test::RunLvCheck({"dump", file});
    EXPECT_EQ(dump.status, 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(dump.output);
    std::string line;
    std::getline(lines, line);  // the title
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            fields.push_back(cell);
        }
        rows.push_back(fields);
    }
    return rows;
}

class OnormBatch : public testing::Test {
protected:
    static test::ProcessResult Convert(const fs::path& input, const fs::path& output, const std::string& driver) {
        return test::RunKavro({"-b", "-i", input, "-o", output, "-O", driver});
    }

    test::TempDir m_folder;
};

TEST_F(OnormBatch, AGaebLvGoesThroughOnormAndBackWithWhatTheFormatHolds) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const fs::path source = test::ReferenceSample("geoelektrik.d83");
    const test::ProcessResult out = Convert(source, m_folder / "r.x", "ÖNORM");
    ASSERT_EQ(out.status, 0);
    EXPECT_THAT(out.output, HasSubstr("Die Einheit \"psch\" hat mehr als 2 Zeichen und wird als \"ps\" ausgegeben"));
    EXPECT_THAT(out.output, HasSubstr("Die ÖNORM-Datei kennt keine Pauschalposition"));

    // The file that the run names is written, whatever its extension.
    EXPECT_FALSE(fs::exists(m_folder / "r.dtn"));
    const std::string file = test::ReadFile(m_folder / "r.x");
    ASSERT_EQ(file.back(), '\x1A');
    ASSERT_EQ((file.size() - 1) % 90, 0U);
    const std::size_t count = (file.size() - 1) / 90;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(file.substr(i * 90 + 88, 2), "\r\n");
        if (i > 0) {
            EXPECT_LT(file.substr((i - 1) * 90, 18), file.substr(i * 90, 18));
        }
    }
    const std::size_t z = file.find("            Z");
    ASSERT_NE(z, std::string::npos);
    EXPECT_EQ(std::stoul(file.substr(z + 19, 12)), count);
    EXPECT_THAT(file, HasSubstr("    0100010 N      Anlaufberatung, Baufeld\x81"
                                "bergabe                    100ps"));

    const test::ProcessResult back = Convert(m_folder / "r.x", m_folder / "b.d83", "GAEB90");
    ASSERT_EQ(back.status, 0);
    const auto original = Dump(source);
    const auto returned = Dump(m_folder / "b.d83");
    ASSERT_EQ(returned.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        auto expected = original[i];
        ASSERT_EQ(expected.size(), 5U);
        SCOPED_TRACE(expected[0]);
        expected[1] = expected[1] == "29.481" ? "29.480" : expected[1];
        expected[2] = expected[2].substr(0, 2);
        EXPECT_EQ(std::vector(returned[i].begin(), returned[i].begin() + 4),
                  std::vector(expected.begin(), expected.begin() + 4));
        // A short text has one line of 43 characters.
        EXPECT_TRUE(expected[4].starts_with(returned[i][4])) << returned[i][4];
    }

    // Written onto itself, the file would be lost.
    const std::string before = test::ReadFile(m_folder / "r.x");
    const test::ProcessResult again = Convert(m_folder / "r.x", m_folder / "r.x", "ÖNORM");
    EXPECT_EQ(again.status, 3);
    EXPECT_THAT(again.output, HasSubstr("Der Dateiname ist identisch mit dem des Leistungsverzeichnisses."));
    EXPECT_EQ(test::ReadFile(m_folder / "r.x"), before);
}

TEST_F(OnormBatch, BaseTextsSupplementsAndFaultsOfAFileReachTheLv) {
    const std::string lv =
        Line({{13, "0"}, {16, "001"}, {20, "Gemeinde"}, {79, "1F"}, {81, "12"}}) +  // the LV date is cut short
        Line({{5, "01"}, {13, "F"}, {20, "Erdarbeiten"}}) +
        Line({{5, "010001"}, {13, "L"}, {16, "001"}, {20, "Aushub der Baugrube"}}) +
        Line({{5, "0100011"}, {13, "N"}, {19, "X"}, {20, "Boden Klasse 3"}, {63, "1250"}, {74, "m3"}}) +
        Line({{5, "0100011"}, {13, "O"}, {16, "001"}, {20, "Tiefe &010 m"}}) +
        Line({{5, "0100011"}, {13, "Q"}, {14, "01"}, {16, "001"}, {20, "bis 2"}}) +
        Line({{5, "0100011"}, {13, "SJ"}, {56, "1550"}, {68, "19375"}}) +
        Line({{5, "0100012"}, {13, "N"}, {20, "Boden Klasse 5"}, {63, "100"}, {74, "m3"}}) +
        Line({{5, "02"}, {13, "F"}, {20, "Abbruch"}}) +
        Line({{5, "0200011"}, {13, "N"}, {20, "Ohne Grundtext"}, {63, "100"}, {74, "m3"}});
    const fs::path input = test::WriteFile(m_folder / "lv.dtn", lv);
    const fs::path output = m_folder / "lv.x83";
    const fs::path log = m_folder / "log.txt";
    const test::ProcessResult result =
        test::RunKavro({"-b", "-i", input, "-o", output, "-O", "GAEBDAXML", "-log", log});
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(AnsiToUtf8(test::ReadFile(log)),
                HasSubstr("Fehler  [Zeile      4 Sp.  19] Ungültiges Kennzeichen!(\"X\")"));

    const std::string xml = test::ReadFile(output);
    // The base text opens the long texts of its two positions, and of no other.
    std::size_t at = 0;
    int baseTexts = 0;
    while ((at = xml.find("Aushub der Baugrube", at)) != std::string::npos) {
        ++baseTexts;
        ++at;
    }
    EXPECT_EQ(baseTexts, 2);
    EXPECT_THAT(xml, HasSubstr("bis 2"));

    // The prices come back in an ÖNORM file.
    const test::ProcessResult again = Convert(input, m_folder / "copy.x", "ÖNORM");
    ASSERT_EQ(again.status, 0);
    EXPECT_THAT(
        test::ReadFile(m_folder / "copy.x"),
        HasSubstr(
            Line(
                {{5, "0100011"}, {13, "SJ"}, {20, "000000000000000000000000000000000000"}, {64, "1550"}, {75, "19375"}})
                .substr(0, 88)));
    SKIP_WITHOUT_LVCHECK();
    const auto rows = Dump(output);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0][1], "12.500");
}

// The format's header and units are narrow: what they cut must be named. The file marks its lump sums, and its "psch"
// item is none.
TEST_F(OnormBatch, NamesTheHeaderFieldsAndTheUnitsItCuts) {
    const test::ProcessResult out =
        Convert(test::SourcePath("tests/app/fixtures/bid_units.x84"), m_folder / "b.dtn", "ÖNORM");
    ASSERT_EQ(out.status, 0);
    EXPECT_THAT(out.output, HasSubstr("W: Im Kopf der ÖNORM-Datei wurden gekürzt: Auftraggeber (43 Zeichen), "
                                      "LV-Bezeichnung (20 Zeichen)."));
    EXPECT_THAT(out.output, HasSubstr("W: Die Einheit \"psch\" hat mehr als 2 Zeichen und wird als \"ps\" ausgegeben: "
                                      "OZ 0101003."));
    EXPECT_THAT(out.output, HasSubstr("W: Die Einheit \"Std\" hat mehr als 2 Zeichen und wird als \"St\" ausgegeben: "
                                      "OZ 0101004."));
    EXPECT_THAT(out.output, Not(HasSubstr("Pauschalposition")));
    const std::string file = test::ReadFile(m_folder / "b.dtn");
    EXPECT_THAT(file, HasSubstr("Marktgemeinde Unterwaldbach an der Thaya, A"));
    EXPECT_THAT(file, HasSubstr("Ziegel 25 cm"));
}

// What the format cannot hold is named with its elements, and only what the file says: a unit "psch" is no lump sum
// where the file marks its lump sums and not this one, and a blank unit stays blank.
TEST_F(OnormBatch, NamesEachLossWithItsElementsAndInventsNothing) {
    const auto item = [](std::string_view number, std::string_view inner, std::string_view shortText = {}) {
        return "<Item RNoPart=\"" + std::string(number) + "\">" + std::string(inner) +
               "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>" +
               (shortText.empty() ? "P" + std::string(number) : std::string(shortText)) +
               "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    };
    const auto group = [](std::string_view number, std::string_view mark, const std::string& items) {
        return "<BoQCtgy RNoPart=\"" + std::string(number) + "\"><LblTx><p><span>G" + std::string(number) +
               "</span></p></LblTx>" + std::string(mark) + "<BoQBody><Itemlist>" + items +
               "</Itemlist></BoQBody></BoQCtgy>";
    };
    const std::string body = group("01", "<ALNBGroupNo>1</ALNBGroupNo><ALNBSerNo>0</ALNBSerNo>",
                                   item("10", "<Qty>1.000</Qty><QU>psch</QU>") +
                                       item("20", "<LumpSumItem>Yes</LumpSumItem><Qty>1.000</Qty><QU>pau</QU>") +
                                       item("30", "<Qty>3.000</Qty><QU></QU>")) +
                             group("02", "<ALNBGroupNo>1</ALNBGroupNo><ALNBSerNo>1</ALNBSerNo>",
                                   item("10", "<NotAppl>Yes</NotAppl><Qty>2.000</Qty><QU>m</QU>") +
                                       item("20", "<Qty>2.000</Qty><QU>m</QU>") +
                                       item("30",
                                            "<ALNGroupNo>2</ALNGroupNo><ALNSerNo>0</ALNSerNo><Qty>1.000</Qty>"
                                            "<QU>m</QU>") +
                                       item("40",
                                            "<ALNGroupNo>2</ALNGroupNo><ALNSerNo>1</ALNSerNo><Qty>1.000</Qty>"
                                            "<QU>m</QU>") +
                                       item("50",
                                            "<ALNGroupNo>2</ALNGroupNo><ALNSerNo>3</ALNSerNo><Qty>1.000</Qty>"
                                            "<QU>m</QU>") +
                                       item("60",
                                            "<ALNGroupNo>150</ALNGroupNo><ALNSerNo>1</ALNSerNo><Qty>1.000</Qty>"
                                            "<QU>m</QU>") +
                                       item("70", "<Qty>1.005</Qty><QU>m</QU>",
                                            "Randstreifen aus Mineralwolle, an allen aufgehenden Bauteilen"));
    const fs::path source = test::WriteFile(
        m_folder / "lv.x83",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA83/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>83</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo><BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>Item</Type><Length>2</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody>" +
            body + "</BoQBody></BoQ></Award></GAEB>");
    const test::ProcessResult out = Convert(source, m_folder / "lv.dtn", "ÖNORM");
    ASSERT_EQ(out.status, 0);
    const std::string file = test::ReadFile(m_folder / "lv.dtn");
    EXPECT_THAT(file, HasSubstr("    0100030 N      P30                                                300    "));
    EXPECT_THAT(out.output, HasSubstr("W: Die Einheit \"pau\" hat mehr als 2 Zeichen und wird als \"pa\" ausgegeben: "
                                      "OZ 0100020.\n"));
    EXPECT_THAT(out.output, HasSubstr("W: Die Einheit \"psch\" hat mehr als 2 Zeichen und wird als \"ps\" ausgegeben: "
                                      "OZ 0100010.\n"));
    EXPECT_THAT(out.output,
                testing::ContainsRegex("W: Die ÖNORM-Datei kennt keine Pauschalposition;.*: OZ 0100020\\.\n"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei kennt Grund- und Alternativausführungen nur "
                                                   "bei Positionen;.*: OZ 01, 02\\.\n"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei kennt keine entfallenen.*: OZ 0200010\\.\n"));
    // Its alternative positions keep their mark; the base positions have none.
    // Its alternative positions keep their mark and group; the base positions have none, the alternatives of a run
    // are counted, and a group's number of three places goes out as none.
    EXPECT_THAT(file, HasSubstr("    0200040 NW102  P40"));
    EXPECT_THAT(file, HasSubstr("    0200050 NW202  P50"));
    EXPECT_THAT(file, HasSubstr("    0200060 NW300  P60"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei kennt bei Positionen nur die Wahlposition;"
                                                   ".*: OZ 0200030\\.\n"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei hat für die Nummer einer Alternativgruppe "
                                                   "zwei Stellen;.*: OZ 0200060\\.\n"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei zählt die Wahlpositionen einer Folge von 1 an;"
                                                   ".*: OZ 0200050 bis 0200060\\.\n"));
    // The reader takes an alternative's numbers from the file.
    ASSERT_EQ(Convert(m_folder / "lv.dtn", m_folder / "back.x83", "GAEBDAXML").status, 0);
    const std::string back = test::ReadFile(m_folder / "back.x83");
    for (const char* numbers : {"<ALNGroupNo>2</ALNGroupNo>\r\n        <ALNSerNo>1</ALNSerNo>",
                                "<ALNGroupNo>2</ALNGroupNo>\r\n        <ALNSerNo>2</ALNSerNo>"}) {
        EXPECT_THAT(back, HasSubstr(numbers));
    }
    EXPECT_THAT(out.output, Not(HasSubstr("Einheiten über")));
    // A short text has one line and a quantity two decimals: what goes beyond is named with its positions.
    EXPECT_THAT(file, HasSubstr("    0200070 N      Randstreifen aus Mineralwolle, an allen   "));
    EXPECT_THAT(out.output, HasSubstr("W: Die ÖNORM-Datei hat für einen Kurztext nur eine Zeile; gekürzt wurden die "
                                      "Kurztexte von: OZ 0200070.\n"));
    EXPECT_THAT(out.output, HasSubstr("W: Die ÖNORM-Datei hat für Mengen und Preise zwei Nachkommastellen; gerundet "
                                      "ausgegeben wurden die Mengen oder Preise von: OZ 0200070.\n"));
}

// A priced position whose file gives a quantity of 0 and no unit keeps its unit price; a provisional position with a
// total goes out as the format's only kind, one without, a reference to another position goes, and a position without
// a quantity gets the 0 the format cannot leave out: each is named.
TEST_F(OnormBatch, KeepsThePriceOfAQuantity0WithoutUnitAndNamesWhatItCannotHold) {
    const auto item = [](std::string_view number, std::string_view inner) {
        return "<Item ID=\"P" + std::string(number) + "\" RNoPart=\"" + std::string(number) + "\">" +
               std::string(inner) + "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>P" +
               std::string(number) +
               "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    };
    const fs::path source = test::WriteFile(
        m_folder / "lv.x86",
        R"(<?xml version="1.0" encoding="UTF-8"?><GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA86/3.3">)"
        "<GAEBInfo><Version>3.3</Version></GAEBInfo><Award><DP>86</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>"
        "<BoQ ID=\"B\"><BoQInfo><BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
        "<BoQBkdn><Type>Item</Type><Length>2</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody>"
        "<BoQCtgy RNoPart=\"01\"><LblTx><p><span>G</span></p></LblTx><BoQBody><Itemlist>" +
            item("10", "<Qty>0.000</Qty><QU></QU><UP>7.00</UP><IT>0.00</IT>") +
            item("20", "<Provis>WithTotal</Provis><Qty>2.000</Qty><QU>m</QU><UP>5.00</UP><IT>10.00</IT>") +
            item("30",
                 "<Provis>WithoutTotal</Provis><RefDescr>Rep</RefDescr><RefRNo IDRef=\"P20\"/><Qty>2.000</Qty>"
                 "<QU>m</QU><UP>5.00</UP>") +
            item("40", "<QU>h</QU><UP>12.00</UP>") + "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>");
    const test::ProcessResult out = Convert(source, m_folder / "lv.dtn", "ÖNORM");
    ASSERT_EQ(out.status, 0);
    const std::string file = test::ReadFile(m_folder / "lv.dtn");
    EXPECT_THAT(file, HasSubstr("    0100010 SJ     000000000000000000000000000000000000         700           0"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei kennt Eventualpositionen nur ohne "
                                                   "Gesamtbetrag;.*: OZ 0100020\\.\n"));
    EXPECT_THAT(out.output, HasSubstr("W: Die ÖNORM-Datei kennt keine Verweise auf eine Bezugsposition oder "
                                      "Ausführungsbeschreibung; sie werden nicht ausgegeben: OZ 0100030.\n"));
    EXPECT_THAT(out.output, testing::ContainsRegex("W: Die ÖNORM-Datei kennt keine Position ohne Menge;.*: OZ "
                                                   "0100040\\.\n"));
}

// A fixture converted by one driver, and the texts that end its "W: " lines.
struct LossCase {
    std::string fixture;
    std::string driver;
    std::vector<std::string> texts;
};

// None of the line formats has a place for a change order, a lead description, the mark of a position to be
// surcharged or of one whose quantity the bidder gives, an assignment to a catalogue (a sub-description's is named by
// its position), a partial quantity, a bidder's comment, a position's discount or a group or position that is not
// applicable; ÖNORM B and A2063 write a surcharge position as a plain one. GAEB 90 holds most marks and the discount,
// but none of a group, a partial quantity's one assignment only, and no sub-description's price. Each is named in one
// warning with the groups and positions that lose it.
TEST_F(OnormBatch, TheLineFormatsNameTheMarksAndPartsOfAnLvThatTheyCannotHold) {
    const LossCase cases[] = {
        {"bid_marks.x86",
         "ÖNORM",
         {"Die ÖNORM-Datei kennt keine Nachträge; die Gruppen und Positionen werden ohne ihre Nachtragsnummer "
          "ausgegeben: OZ 0100040, 02.",
          "Die ÖNORM-Datei kennt keinen Nachtragsstatus; die Gruppen und Positionen werden ohne ihn ausgegeben: OZ "
          "0100040, 02.",
          "Die ÖNORM-Datei kennt keine Leitbeschreibungen; die Positionen werden ohne diese Kennzeichnung "
          "ausgegeben: OZ 0100060.",
          "Die ÖNORM-Datei kennt keine zuschlagsfähigen Positionen; die Positionen werden ohne diese Kennzeichnung "
          "ausgegeben: OZ 0100030.",
          "Die ÖNORM-Datei kennt keine Positionen mit vom Bieter anzugebender Menge; die Positionen werden ohne "
          "diese Kennzeichnung ausgegeben: OZ 0100050.",
          "Die ÖNORM-Datei kennt keine Zuschlagspositionen; diese werden als gewöhnliche Positionen ausgegeben: OZ "
          "0100070.",
          "Die ÖNORM-Datei kennt keine Katalogzuordnungen; sie werden nicht ausgegeben: OZ 01, 0100020, 0100060, "
          "0200010.",
          "Die ÖNORM-Datei kennt keine Teilmengen; die Positionen werden mit ihrer ganzen Menge ausgegeben: OZ "
          "0200010.",
          "Die ÖNORM-Datei kennt keine entfallenen Gruppen und Positionen; diese werden ohne die Kennzeichnung "
          "\"entfällt\" ausgegeben: OZ 0100020, 02.",
          "Die ÖNORM-Datei kennt keine Kataloge; die Kataloge und Katalogzuordnungen des LV-Kopfes werden nicht "
          "ausgegeben."}},
        {"bid_marks.x86",
         "SIA451",
         {"Nachträge haben im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden ohne ihre "
          "Nachtragsnummer ausgegeben: 01.0040, 02",
          "Der Nachtragsstatus hat im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden ohne ihn "
          "ausgegeben: 01.0040, 02",
          "Die Kennzeichnung als Leitbeschreibung hat im Format SIA 451 keinen Platz und wurde nicht ausgegeben: "
          "01.0060",
          "Die Kennzeichnung als zuschlagsfähige Position hat im Format SIA 451 keinen Platz und wurde nicht "
          "ausgegeben: 01.0030",
          "Die Kennzeichnung als Position mit vom Bieter anzugebender Menge hat im Format SIA 451 keinen Platz und "
          "wurde nicht ausgegeben: 01.0050",
          "Katalogzuordnungen haben im Format SIA 451 keinen Platz und wurden nicht ausgegeben: 01, 01.0020, "
          "01.0060, 02.0010",
          "Teilmengen schreibt das Format SIA 451 nicht; die Positionen wurden mit ihrer ganzen Menge ausgegeben: "
          "02.0010",
          "Die Kennzeichnung \"entfällt\" hat im Format SIA 451 keinen Platz; die Gruppen und Positionen wurden als "
          "gewöhnliche ausgegeben: 01.0020, 02",
          "Kataloge haben im Format SIA 451 keinen Platz; die Kataloge und Katalogzuordnungen des LV-Kopfes wurden "
          "nicht ausgegeben."}},
        {"bid_marks.x86",
         "GAEB90",
         {"Die Kennzeichnung als entfallende Gruppe wurde nicht ausgegeben, da die Datenart 86 dieses Formats keinen "
          "Platz dafür hat: 02",
          "Die Kennzeichnung als Nachtrag wurde nicht ausgegeben, da die Datenart 86 dieses Formats keinen Platz "
          "dafür hat: 02",
          "Die Katalogzuordnungen wurden nicht ausgegeben, da GAEB90 nur eine Katalogzuordnung je Teilmenge kennt "
          "(die einer Unterbeschreibung steht bei ihrer Position): 01, 01.0020, 01.0060",
          "Die Katalogzuordnung einer Teilmenge wurde gekürzt, da GAEB90 für die Katalog-ID 20 und für den Code 12 "
          "Stellen hat: 02.0010",
          "Die Katalogzuordnungen und Kataloge des LV-Kopfes wurden nicht ausgegeben, da GAEB90 keinen Platz dafür "
          "hat."}},
        {"marks_two_levels.x86",
         "ÖNORM A2063",
         {"Die ÖNORM A2063 kennt keine Nachträge; die Gruppen und Positionen werden ohne ihre Nachtragsnummer "
          "ausgegeben: OZ 01, 01.01.01.",
          "Die ÖNORM A2063 kennt keinen Nachtragsstatus; die Gruppen und Positionen werden ohne ihn ausgegeben: OZ 01, "
          "01.01.01.",
          "Die ÖNORM A2063 kennt keine Nachträge; die Hinweistexte werden ohne ihre Nachtragsnummer ausgegeben (bei "
          "ihrer Gruppe): OZ 01.01.",
          "Die ÖNORM A2063 kennt keine Leitbeschreibungen; die Positionen werden ohne diese Kennzeichnung ausgegeben: "
          "OZ 01.01.02.",
          "Die ÖNORM A2063 kennt keine zuschlagsfähigen Positionen; die Positionen werden ohne diese Kennzeichnung "
          "ausgegeben: OZ 01.01.03.",
          "Die ÖNORM A2063 kennt keine Positionen mit vom Bieter anzugebender Menge; die Positionen werden ohne diese "
          "Kennzeichnung ausgegeben: OZ 01.01.04.",
          "Die ÖNORM A2063 kennt keine Zuschlagspositionen; diese werden als gewöhnliche Positionen mit der Einheit "
          "\"VE\" ausgegeben: OZ 01.01.06.",
          "Die ÖNORM A2063 kennt keine Katalogzuordnungen; sie werden nicht ausgegeben (die eines Hinweistextes bei "
          "seiner Gruppe): OZ 01 bis 01.01.01.",
          "Die ÖNORM A2063 kennt keine Teilmengen; die Positionen werden mit ihrer ganzen Menge ausgegeben: OZ "
          "01.01.05.",
          "Die ÖNORM A2063 kennt keine Bieterkommentare; sie werden nicht ausgegeben: OZ 01.01.01.",
          "Die ÖNORM A2063 kennt keinen Nachlass einer Position; diese Positionen werden ohne ihren Nachlass "
          "ausgegeben: OZ 01.01.05.",
          "Die ÖNORM A2063 hat keinen Platz für Zeitansätze; sie werden nicht ausgegeben: OZ 01.01.04.",
          "Die ÖNORM A2063 hat keinen Platz für Aufforderungen, den Einheitspreis aufzugliedern; sie werden nicht "
          "ausgegeben: OZ 01.01.03.",
          "Die ÖNORM A2063 hat keinen Platz für Verweise auf Standardleistungstexte (StLB, StLNr); sie werden nicht "
          "ausgegeben: OZ 01.01.04.",
          "Die ÖNORM A2063 hat keinen Platz für prognostizierte Mengen; sie werden nicht ausgegeben: OZ 01.01.04.",
          "Die ÖNORM A2063 kennt keine Kataloge; die Kataloge und Katalogzuordnungen des LV-Kopfes werden nicht "
          "ausgegeben."}},
        {"marks_two_levels.x86",
         "GAEB90",
         {"Die Kennzeichnung als Nachtrag wurde nicht ausgegeben, da die Datenart 86 dieses Formats keinen Platz "
          "dafür hat: 01",
          "Der Nachtragsstatus wurde nicht ausgegeben, da GAEB90 keinen Platz dafür hat: 01, 01.01.01",
          "Die Nachtragsnummern von Hinweistexten wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat; sie "
          "stehen in den Gruppen: 01.01",
          "Die Katalogzuordnungen wurden nicht ausgegeben, da GAEB90 nur eine Katalogzuordnung je Teilmenge kennt "
          "(die einer Unterbeschreibung steht bei ihrer Position): 01, 01.01.01",
          "Die Bieterkommentare wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat: 01.01.01",
          "Die Preise der Unterbeschreibungen wurden nicht ausgegeben, da GAEB90 an Unterbeschreibungen keinen Platz "
          "dafür hat; sie stehen bei den Positionen: 01.01.02"}},
        {"marks_two_levels.x86",
         "ÖNORM",
         {"Die ÖNORM-Datei kennt keine Katalogzuordnungen; die der Hinweistexte werden nicht ausgegeben (bei ihrer "
          "Gruppe): OZ 0101.",
          "Die ÖNORM-Datei kennt keine Bieterkommentare; sie werden nicht ausgegeben: OZ 0101001.",
          "Die ÖNORM-Datei kennt keinen Nachlass einer Position; diese Positionen werden ohne ihren Nachlass "
          "ausgegeben: OZ 0101005.",
          "Die ÖNORM-Datei hat keinen Platz für Zeitansätze; sie werden nicht ausgegeben: OZ 0101004.",
          "Die ÖNORM-Datei hat keinen Platz für Aufforderungen, den Einheitspreis aufzugliedern; sie werden nicht "
          "ausgegeben: OZ 0101003.",
          "Die ÖNORM-Datei hat keinen Platz für prognostizierte Mengen; sie werden nicht ausgegeben: OZ 0101004.",
          "Die ÖNORM-Datei kennt keine Teilmengen; die Positionen werden mit ihrer ganzen Menge ausgegeben: OZ "
          "0101005."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        const test::ProcessResult out =
            Convert(test::SourcePath("tests/app/fixtures") / c.fixture, m_folder / ("lv." + c.driver), c.driver);
        ASSERT_EQ(out.status, 0);
        std::vector<std::string> warnings;
        std::istringstream lines(out.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("W: ")) {
                warnings.push_back(line);
            }
        }
        for (const std::string& text : c.texts) {
            EXPECT_TRUE(std::ranges::any_of(warnings, [&](const std::string& line) { return line.ends_with(text); }))
                << text << "\n"
                << out.output;
        }
    }
}

// Notes and execution descriptions have no OZ: where a format has no place for their change-order numbers, a line
// names the groups that hold them, "LV" above the first group. DA XML keeps both; A2063 leaves the execution
// description out whole, and says so.
TEST_F(OnormBatch, EveryWriterKeepsOrNamesTheChangeOrdersOfNotesAndExecutionDescriptions) {
    const LossCase cases[] = {
        {"text_change_orders.x86",
         "GAEB90",
         {"Die Nachtragsnummern von Hinweistexten wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat; sie "
          "stehen in den Gruppen: 01.02",
          "Die Nachtragsnummern von Ausführungsbeschreibungen wurden nicht ausgegeben, da GAEB90 keinen Platz dafür "
          "hat; sie stehen in den Gruppen: 01.01"}},
        {"text_change_orders.x86",
         "GAEB2000",
         {"Die Datenart 86 dieses Formats hat an Hinweistexten und Ausführungsbeschreibungen keinen Platz für "
          "Nachtragsnummern; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): 01.01 bis 01.02"}},
        {"text_change_orders.x86",
         "ÖNORM",
         {"Die ÖNORM-Datei kennt keine Nachträge; die Hinweistexte und Ausführungsbeschreibungen werden ohne ihre "
          "Nachtragsnummer ausgegeben (bei ihrer Gruppe): OZ 0101, 0102."}},
        {"text_change_orders.x86",
         "ÖNORM A2063",
         {"Die Ausführungsbeschreibung \"Dämmung\" wird nicht exportíert.",
          "Die ÖNORM A2063 kennt keine Nachträge; die Hinweistexte werden ohne ihre Nachtragsnummer ausgegeben (bei "
          "ihrer Gruppe): OZ 01.02."}},
        {"text_change_orders.x86",
         "XML",
         {"sie werden nicht ausgegeben: Nachtragsnummern, STLB-Bau-Bezüge und Angaben anderer Programme von "
          "Hinweistexten und Ausführungsbeschreibungen in 01.01 bis 01.02"}},
        {"text_change_orders.x86", "GAEBDAXML", {}},
        {"top_note_change_order.x86",
         "GAEB90",
         {"Die Nachtragsnummern von Hinweistexten wurden nicht ausgegeben, da GAEB90 keinen Platz dafür hat; sie "
          "stehen in den Gruppen: LV"}},
        {"top_note_change_order.x86",
         "GAEB2000",
         {"Platz für Nachtragsnummern; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): LV"}},
        {"top_note_change_order.x86",
         "ÖNORM",
         {"Die ÖNORM-Datei kennt keine Nachträge; die Hinweistexte und Ausführungsbeschreibungen werden ohne ihre "
          "Nachtragsnummer ausgegeben (bei ihrer Gruppe): OZ LV."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture + " " + c.driver);
        const fs::path target = m_folder / ("lv." + c.driver);
        const test::ProcessResult out = Convert(test::SourcePath("tests/app/fixtures") / c.fixture, target, c.driver);
        ASSERT_EQ(out.status, 0);
        for (const std::string& text : c.texts) {
            EXPECT_THAT(out.output, HasSubstr(text + "\n"));
        }
        if (c.texts.empty()) {
            EXPECT_THAT(out.output, Not(HasSubstr("Nachtrag")));
            const std::string file = test::ReadFile(target);
            for (const char* kept : {"<PerfLbl>Dämmung</PerfLbl>", "<CONo>4</CONo>", "<CONo>5</CONo>"}) {
                EXPECT_THAT(file, HasSubstr(kept));
            }
        }
    }
}

// An LV whose positions stand straight under it. A format that needs a group level above them keeps its file as peers
// read it and names the group that it adds; one that cannot take the LV refuses it; the others keep the OZs. Read
// back, each output that was written shows the group it has, and an LV with a group of its own gets no such line.
TEST_F(OnormBatch, AnLvWithoutGroupsKeepsItsOzsOrNamesTheGroupThatTheFileAdds) {
    const fs::path flat = test::SourcePath("tests/app/fixtures") / "top_note_change_order.x86";
    std::string text = test::ReadFile(flat);
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"<BoQBkdn><Type>Item",
              "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>\n"
              "    <BoQBkdn><Type>Item"},
             {"<Itemlist>",
              "<BoQCtgy ID=\"G1\" RNoPart=\"02\"><LblTx><p><span>Dach</span></p></LblTx><BoQBody>"
              "<Itemlist>"},
             {"</Itemlist>", "</Itemlist></BoQBody></BoQCtgy>"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const fs::path grouped = test::WriteFile(m_folder / "grouped.x86", text);
    const struct {
        fs::path source;
        std::string driver;
        int status;
        std::string line;        // the line that names the added group, or the refusal; empty for none
        std::string readBackOz;  // of the position, read back; empty where nothing is written
    } cases[] = {
        {flat, "ÖNORM", 0,
         "W: Die ÖNORM-Datei verlangt eine Leistungsgruppe über den Positionen, die das LV nicht hat; die Positionen "
         "wurden in die Gruppe 01 gestellt, und ihre OZ beginnen mit deren Nummer: OZ 0100001.",
         "1.1"},
        {flat, "SIA451", 0,
         "W: Das Format SIA 451 verlangt ein Kapitel über den Positionen, das das LV nicht hat; die Positionen wurden "
         "in das Kapitel 001 gestellt, und ihre OZ beginnen mit dessen Nummer: 01",
         "1.1"},
        {flat, "ÖNORM A2063", 3, "Erlaubt sind 2, 3 oder 4 Gruppenstufen.", ""},
        {flat, "GAEB90", 0, "", "1"},
        {flat, "GAEB2000", 0, "", "1"},
        {grouped, "ÖNORM", 0, "", "2.1"},
        {grouped, "SIA451", 0, "", "2.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.filename().string() + " " + c.driver);
        const fs::path target = m_folder / ("lv." + c.driver);
        const test::ProcessResult out = Convert(c.source, target, c.driver);
        ASSERT_EQ(out.status, c.status) << out.output;
        if (c.line.empty()) {
            EXPECT_THAT(out.output, Not(HasSubstr("gestellt")));
        } else {
            EXPECT_THAT(out.output, HasSubstr(c.line + "\n"));
        }
        if (c.readBackOz.empty()) {
            EXPECT_THAT(out.output, HasSubstr("E: "));
            continue;
        }
        const fs::path back = m_folder / "back.x86";
        ASSERT_EQ(Convert(target, back, "GAEBDAXML").status, 0);
        if (!fs::exists(test::LvCheckProgram())) {
            continue;  // the second opinion on the read-back is missing
        }
        const std::vector<std::vector<std::string>> rows = Dump(back);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], c.readBackOz);
    }
}

// DA XML holds a change-order number from 1 to 999 where its phase has a place, and 0 in the head's list of change
// orders. In a bid the numbers of notes and execution descriptions are named by their groups; a number it cannot hold
// (0, no number, beyond 999) is named by its group, position or, for a text, the group that holds it, the head's as
// "LV". Each output keeps to the schema.
TEST_F(OnormBatch, DaXmlNamesTheChangeOrderNumbersThatItCannotWrite) {
    const std::string source = test::ReadFile(test::SourcePath("tests/app/fixtures") / "text_change_orders.x86");
    const auto replaced = [&](std::vector<std::pair<std::string, std::string>> edits) {
        std::string text = source;
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        return text;
    };
    const std::string dropped =
        "Nachtragsnummern, die keine ganze Zahl von 1 bis 999 sind (in der Nachtragsliste von "
        "0 bis 999), hat GAEB DA XML nicht; sie wurden nicht ausgegeben an: ";
    const struct {
        std::string name;
        std::string text;
        std::vector<std::string> lines;  // each ends a "W: " line
        std::vector<std::string> kept;
        std::ptrdiff_t zeros;  // of the numbers 0 in the file
    } cases[] = {
        {"bid.x84",
         replaced({{"<DP>86</DP>", "<DP>84</DP>"}, {"DA86", "DA84"}}),
         {"Die Datenart 84 dieses Formats hat an Hinweistexten und Ausführungsbeschreibungen keinen Platz für "
          "Nachtragsnummern; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): 01.01 bis 01.02"},
         {},
         0},
        {"numbers.x86",
         replaced({{"<CONo>4</CONo>", "<CONo>0</CONo>"},
                   {"<CONo>5</CONo>", "<CONo>N2</CONo>"},
                   {"<Qty>1.000</Qty>", "<Qty>1.000</Qty><CONo>1000</CONo>"},
                   {"<span>Dach</span></p></LblTx>", "<span>Dach</span></p></LblTx><CONo>3</CONo>"},
                   {"<LblBoQ>Dach</LblBoQ>", "<LblBoQ>Dach</LblBoQ><CONo>0</CONo>"},
                   {"<CurLbl>Euro</CurLbl></AwardInfo>",
                    "<CurLbl>Euro</CurLbl><COInfo><CONo>1000</CONo></COInfo><COInfo><CONo>0</CONo></COInfo>"
                    "</AwardInfo>"}}),
         {dropped + "01.01, 01.02, 01.02.01", dropped + "LV", dropped + "LV (Nachtragsliste)"},
         {"<CONo>3</CONo>"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = m_folder / ("out." + c.name);
        const test::ProcessResult out = Convert(test::WriteFile(m_folder / c.name, c.text), target, "GAEBDAXML");
        ASSERT_EQ(out.status, 0) << out.output;
        for (const std::string& line : c.lines) {
            EXPECT_THAT(out.output, HasSubstr(line + "\n"));
        }
        const std::string file = test::ReadFile(target);
        EXPECT_EQ(test::LvCheckRuns() ? test::LvCheckFaults({"validate", target.string()}) : "", "");
        for (const std::string& kept : c.kept) {
            EXPECT_THAT(file, HasSubstr(kept));
        }
        for (const char* lost : {"<CONo>1000</CONo>", "<CONo>4</CONo>", "<CONo>5</CONo>"}) {
            EXPECT_THAT(file, Not(HasSubstr(lost)));
        }
        std::ptrdiff_t zeros = 0;
        for (std::size_t at = file.find("<CONo>0</CONo>"); at != std::string::npos;
             at = file.find("<CONo>0</CONo>", at + 1)) {
            ++zeros;
        }
        EXPECT_EQ(zeros, c.zeros);
    }
}

// A text's bold, italic, underline and table form go where the file has no place for them, each kind named once with
// the texts' OZs, a note's and an execution description's by their group; a blank in bold is no formatting. What a
// file keeps, it names not.
TEST_F(OnormBatch, EachFileNamesTheFormattingOfTheTextsThatItLoses) {
    const auto lines = [](std::string_view start, std::string_view end, std::vector<std::string_view> ozs) {
        std::vector<std::string> texts;
        const std::string_view kinds[] = {"Fettdruck", "Kursivschrift", "Unterstreichung", "Tabellenform", "Bilder"};
        for (std::size_t kind = 0; kind < 5; ++kind) {
            if (!ozs[kind].empty()) {
                texts.push_back(std::string(start) + std::string(kinds[kind]) + std::string(end) +
                                std::string(ozs[kind]));
            }
        }
        return texts;
    };
    // The head's preliminary remark is named as "LV".
    const std::vector<std::string_view> all = {"01, 01.0010 bis 01.0020", "LV, 02", "01.0020, 02.0010", "01.0010",
                                               "02.0010"};
    // ÖNORM A2063 wants two group levels, which SIA 451 has no room for: the same LV with a level more.
    const std::string twoLevels = "formatted_texts_two_levels.x83";
    const struct {
        std::string driver;
        std::vector<std::string> texts;  // each ends a "W: " line
        std::string kept;                // in the file
        std::string fixture = "formatted_texts.x83";
    } cases[] = {
        {"GAEB90", lines("Texte wurden ohne ",
                         " ausgegeben, da GAEB90 keine Textformatierung kennt (Texte ohne OZ bei "
                         "ihrer Gruppe): ",
                         all)},
        {"ÖNORM", lines("Die ÖNORM-Datei kennt keine Textformatierung; die Texte werden ohne ",
                        " ausgegeben (die Texte ohne OZ bei ihrer Gruppe): OZ ",
                        {"01, 0100010 bis 0100020.", "LV, 02.", "0100020, 0200010.", "0100010.", "0200010."})},
        // The format has no preliminary remarks, notes and execution descriptions.
        {"SIA451", lines("Das Format SIA 451 kennt keine Textformatierung; die Texte wurden ohne ",
                         " ausgegeben: ", {"01.0010 bis 01.0020", "", "01.0020, 02.0010", "01.0010", "02.0010"})},
        // Nor has this one execution descriptions.
        {"ÖNORM A2063",
         lines("Die Texte gehen als einfacher Text in die ÖNORM A2063; sie werden ohne ",
               " ausgegeben (die Texte ohne OZ bei ihrer Gruppe): OZ ",
               {"01.01, 01.01.01 bis 01.01.02.", "", "01.01.02, 02.01.01.", "01.01.01.", "02.01.01."}),
         "", twoLevels},
        {"PDF", lines("Der Bericht druckt die Texte ohne Formatierung; sie stehen ohne ",
                      " darin (die Texte ohne OZ bei ihrer Gruppe): ", all)},
        // RTF holds all but the table form, which the rows of a table lose on their way from markup.
        {"GAEB2000",
         {"Texte wurden ohne Tabellenform ausgegeben, da GAEB2000 sie dort nicht hält (Titel von Gruppen und Texte "
          "von Bestellpositionen sind einfacher Text, Tabellen werden Zeilen mit Tabulatoren; Texte ohne OZ bei ihrer "
          "Gruppe): 01.0010"},
         "{\\b\\ul Stahl} biegen."},
        {"XML",
         {"Im XML-Format wurden Texte ohne Tabellenform ausgegeben, da ihr RTF sie nicht hält (Tabellen werden Zeilen "
          "mit Tabulatoren; Texte ohne OZ bei ihrer Gruppe): 01.0010"}},
        {"GAEBDAXML", {}, "<span style=\"font-weight:bold\">Beton</span>"},
        // A table of RTF stays RTF, and becomes lines in markup.
        {"GAEBDAXML",
         {"Texte wurden ohne Tabellenform ausgegeben, da diese GAEB-DA-XML-Datei sie nicht hält (Tabellen aus RTF "
          "werden Zeilen mit Tabulatoren; Texte ohne OZ bei ihrer Gruppe): 01.0010"},
         "",
         "rtf_table.p83"},
        {"GAEB2000", {}, "\\trowd", "rtf_table.p83"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver + " " + c.fixture);
        const fs::path target = m_folder / ("lv." + c.driver);
        const test::ProcessResult out = Convert(test::SourcePath("tests/app/fixtures") / c.fixture, target, c.driver);
        ASSERT_EQ(out.status, 0);
        std::vector<std::string> named;
        std::istringstream read(out.output);
        for (std::string text; std::getline(read, text);) {
            if (text.starts_with("W: ") &&
                std::ranges::any_of(
                    std::initializer_list<std::string_view>{"Fettdruck", "Kursivschrift", "Unterstreichung",
                                                            "Tabellenform", "Bilder"},
                    [&](std::string_view kind) { return text.find(kind) != std::string::npos; })) {
                named.push_back(text);
            }
        }
        ASSERT_EQ(named.size(), c.texts.size()) << out.output;
        for (std::size_t i = 0; i < named.size(); ++i) {
            EXPECT_TRUE(named[i].ends_with(c.texts[i])) << c.texts[i] << "\n" << named[i];
        }
        if (!c.kept.empty()) {
            EXPECT_THAT(test::ReadFile(target), HasSubstr(c.kept));
        }
    }
}

// The format has no empty group levels: an OZ that skips one is refused with that reason, and no file is written.
TEST_F(OnormBatch, RefusesAnOzThatSkipsAGroupLevelAndSaysSo) {
    for (const char* fixture : {"wide_references.x83", "skipped_level.x83"}) {
        SCOPED_TRACE(fixture);
        const fs::path target = m_folder / (std::string(fixture) + ".dtn");
        const test::ProcessResult out = Convert(test::SourcePath("tests/app/fixtures") / fixture, target, "ÖNORM");
        EXPECT_EQ(out.status, 3);
        EXPECT_THAT(out.output, HasSubstr("die ÖNORM-Datei kennt keine leeren Gruppenstufen"));
        EXPECT_THAT(out.output, Not(HasSubstr("unzulässige")));
        EXPECT_FALSE(fs::exists(target));
    }
}

}  // namespace
