// A printed tender in the catalogue format, whose text columns reach into the price columns, in whole batch runs.
#include <gmock/gmock.h>

#include <regex>

#include "base/strings.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kIndent = "               ";

// A line of a position's text, from the text column of the format on.
std::string Text(std::string_view words) {
    return std::string(kIndent) + std::string(words) + "\r\n";
}

std::string PriceLine(std::string_view quantity, std::string_view prices) {
    return std::string(kIndent) + VunStrAdjustLeft(quantity, 48).Str() + std::string(prices) + "\r\n";
}

// The words of an XML file, with every element between them a blank.
std::string WordsOf(const std::string& xml) {
    return std::regex_replace(xml, std::regex("(\\s*<[^>]*>\\s*)+"), " ");
}

class RunningText : public testing::Test {
protected:
    test::ProcessResult Export(const std::string& tender, const std::string& driver = "GAEBDAXML") const {
        test::WriteFile(m_input, tender);
        return test::RunKavro({"-b", "-i", m_input, "-o", m_output, "-O", driver, "-F", "Kavro DBD-Kalk.ansätze"});
    }

    std::string Exported() const { return test::ReadFile(m_output); }

    // Every number of these lines stands in the price columns, from column 64 on.
    static std::string Positions() {
        return "01             Rohbau\r\n01 01          Erdarbeiten\r\n"
               "01 01 0010     Baustelleneinrichtung\r\n" +
               Text("Baustelleneinrichtung einrichten und räumen, Vorhaltedauer 12 Wochen, Gerüste mit mehr") +
               Text("als 2 m Arbeitshöhe über Gelände werden bauseits gestellt, Abstand 2 m.") +
               PriceLine("1,000 psch", "EP 1.000,00 GP 1.000,00 Euro") + "\r\n" + "01 01 0020     Kabel einziehen\r\n" +
               Text("Kabel als Kunststoffkabel liefern und in Kabelgraben verlegen, NYY 3 x 1.5") +
               PriceLine("450,000 m", "EP 2,00 GP 900,00 Euro") + "\r\n" + "01 01 0030     Mauerwerk\r\n" +
               Text("Mauerwerk der Innenwand aus Kalksandstein nach Norm, DIN V 106, KS-R, Klasse 20") +
               PriceLine("10,000 m2", "EP 10,00 GP 100,00 Euro") + "\r\n" + "01 01 0040     Druckbehälter\r\n" +
               PriceLine("1,000 St", "EP 50,00 GP 50,00 Euro") + Text("<Unterbeschreibung> 01") +
               Text("Druckbehälter aus Stahl für Heizungsanlagen, Inhalt bis 5 l, Vordruck 0,75 bar") + "\r\n";
    }

    test::TempDir m_folder;
    fs::path m_input = m_folder / "lv.txt";
    fs::path m_output = m_folder / "lv.x86";
};

TEST_F(RunningText, NumbersInThePriceColumnsThatNoPriceTextFramesStayInTheText) {
    const test::ProcessResult result = Export(Text("<DP> 86") + Positions());
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    const std::string words = WordsOf(Exported());
    for (const char* line : {
             "Baustelleneinrichtung einrichten und räumen, Vorhaltedauer 12 Wochen, Gerüste mit mehr",
             "als 2 m Arbeitshöhe über Gelände werden bauseits gestellt, Abstand 2 m.",
             "Kabel als Kunststoffkabel liefern und in Kabelgraben verlegen, NYY 3 x 1.5",
             "Mauerwerk der Innenwand aus Kalksandstein nach Norm, DIN V 106, KS-R, Klasse 20",
             "Druckbehälter aus Stahl für Heizungsanlagen, Inhalt bis 5 l, Vordruck 0,75 bar",
         }) {
        EXPECT_THAT(words, HasSubstr(line));
    }
    // The prices of the price lines, and none for the sub-description.
    EXPECT_THAT(words, HasSubstr(" 1.000 psch 1000.000 1000.00 "));
    EXPECT_THAT(words, HasSubstr(" 450.000 m 2.000 900.00 "));
    EXPECT_THAT(words, HasSubstr(" 10.000 m2 10.000 100.00 "));
    EXPECT_THAT(words, HasSubstr(" 1.000 St 50.000 50.00 "));
    EXPECT_THAT(Exported(), Not(testing::ContainsRegex("<UP>(5|12|20)\\.000")));
}

// A price that its text frames amid running text stays a price, and the warning names the sub-description it is in.
TEST_F(RunningText, APriceAmidTheTextOfASubDescriptionIsNamedWithIt) {
    std::string tender = Positions();
    const std::string text = "Inhalt bis 5 l, Vordruck 0,75 bar";
    tender.replace(tender.find(text), text.size(), "Aufpreis je Stück EP 3,00 nach Vereinbarung");
    const test::ProcessResult result = Export(Text("<DP> 86") + tender);
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("Position 01 01 0040, Unterbeschreibung 01: Die Preise \"EP 3,00\" stehen "
                                         "zwischen Text in den Preisspalten."));
    EXPECT_THAT(result.output, testing::StartsWith("W: "));
}

// Without an <LVSumme>, a bid has the total of its positions; a surcharge without marked positions is one on all.
TEST_F(RunningText, ABidHasTheTotalThatTheRunComputesAndASurchargeOnAllPositions) {
    const std::string surcharge =
        "01 01 0050     Zuschlag für Erschwernis\r\n" + Text("<Zuschlagsposition> 2.050,00 | 10") + "\r\n";
    ASSERT_EQ(Export(Text("<DP> 84") + Positions() + surcharge).status, 0);
    EXPECT_THAT(Exported(), testing::ContainsRegex("<BoQInfo>(.|\r|\n)*<Totals>\\s*<Total>2255.00</Total>"));
    ASSERT_EQ(Export(Text("<DP> 86") + Positions() + surcharge).status, 0);
    EXPECT_THAT(Exported(), HasSubstr("<MarkupType>AllInCat</MarkupType>"));
    // The other GAEB formats give the total at the end, and GAEB 90 the sums of the groups too.
    const std::pair<const char*, std::vector<std::string>> totals[] = {
        {"GAEB90", {"\n320101      000000225500 ", "\n3201        000000225500 ", "\n99000000225500 "}},
        {"GAEB2000", {"[Summe]2255,00[end]\r\n   #end[LVInfo]"}},
    };
    for (const auto& [driver, sums] : totals) {
        const test::ProcessResult result = Export(Text("<DP> 84") + Positions() + surcharge, driver);
        ASSERT_EQ(result.status, 0);
        for (const std::string& sum : sums) {
            EXPECT_THAT(Exported(), HasSubstr(sum)) << driver;
        }
    }
}

// GAEB 90 marks each surcharged position, and so holds a surcharge on the marked ones without a word.
TEST_F(RunningText, ASurchargeOnMarkedPositionsKeepsItsMarksInGaeb90) {
    std::string tender = Positions();
    tender.insert(tender.find("01 01 0030"), Text("<Zubezuschlagen>"));
    tender += "01 01 0050     Zuschlag für Erschwernis\r\n" + Text("<Zuschlagsposition> 900,00 | 10") + "\r\n";
    const test::ProcessResult result = Export(Text("<DP> 86") + tender, "GAEB90");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    const std::string file = Exported();
    EXPECT_THAT(file, HasSubstr("\n2101010010 NNN         0"));
    EXPECT_THAT(file, HasSubstr("\n2101010020 NNN     E   0"));
    EXPECT_THAT(file, HasSubstr("\n2101010050 NNN     Z  "));
    // 10 % on 900.00.
    EXPECT_THAT(file, testing::ContainsRegex("\n2301010050 +01000 000000090000"));
}

// The print writes "Nur E.P." beside the prices of an alternative, as of a Bedarfsposition ohne GB.
TEST_F(RunningText, TwoKindsOfOnePositionAreNamedAndTheAlternativeCounts) {
    const std::string tender =
        "01             Rohbau\r\n01 01          Erdarbeiten\r\n"
        "01 01 0010     Boden lösen\r\n" +
        Text("*** Alternativposition") + Text("Boden lösen und seitlich lagern.") +
        Text("*** Bedarfsposition ohne GB") + PriceLine("5,000 m3", "EP 10,00") + "\r\n";
    const test::ProcessResult result = Export(tender, "GAEB90");
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output,
                HasSubstr("Position 01 01 0010: Sie ist als Alternativposition und als Bedarfsposition ohne GB "
                          "markiert. Sie wird als Alternativposition ausgegeben"));
    EXPECT_THAT(Exported(), HasSubstr("2101010010 ANN"));
}

// A word that begins in the OZ columns and runs on behind them, or a word that they hold whole, is no OZ: the run names
// it and its line. Letters in an OZ's levels are still taken ("01.00X0").
TEST_F(RunningText, AWordInTheOzColumnsStopsTheRunWithItsLine) {
    const std::pair<const char*, const char*> words[] = {
        {"Unterbeschreibung 01", "Ordnungszahl \"Unterbeschrei\" in Zeile 8: Die Spalte 13, die letzte"},
        {"Hinweise       zum Angebot", "Ordnungszahl \"Hinweise\" in Zeile 8: Die Ordnungszahl ist ein Wort."},
        {"Summe 01 01    Erdarbeiten  2.000,00", "Ordnungszahl \"Summe 01 01\" in Zeile 8: Die Ordnungszahl ist ein"},
    };
    for (const auto& [line, message] : words) {
        std::string tender = Positions();
        tender.insert(tender.find("01 01 0020"), std::string(line) + "\r\n");
        for (const char* driver : {"GAEBDAXML", "GAEB90"}) {
            SCOPED_TRACE(std::string(line) + " " + driver);
            const test::ProcessResult result = Export(tender, driver);
            EXPECT_EQ(result.status, 3);
            EXPECT_THAT(result.output, HasSubstr(message));
            EXPECT_FALSE(fs::exists(m_output));
        }
    }
}

// Without a short-text mark, the first line of a position is its short text in GAEB, and the rest its long text.
TEST(SampleTender, HasOneLineShortTextsAndTheRestAsLongTextInGaeb) {
    const test::TempDir folder;
    const fs::path input =
        test::WriteFile(folder / "lv.txt", test::ReadFile(test::SourcePath("samples/Doppelgarage.txt")));
    const fs::path output = folder / "lv.x83";
    const test::ProcessResult result =
        test::RunKavro({"-b", "-i", input, "-o", output, "-O", "GAEBDAXML", "-F", "Kavro DBD-Kalk.ansätze"});
    ASSERT_EQ(result.status, 0);
    const std::string file = test::ReadFile(output);
    // A text ends with its last line, without a line break behind it.
    EXPECT_THAT(file, HasSubstr("<DetailTxt><Text><span>Oberboden nach DIN 18320 abtragen und auf dem</span><br/>"));
    EXPECT_THAT(file, HasSubstr("<span>cm, Förderweg bis 30 m.</span></Text></DetailTxt>"));
    EXPECT_THAT(file, HasSubstr("<TextOutlTxt><span>Oberboden abtragen</span></TextOutlTxt>"));
    EXPECT_THAT(file, Not(HasSubstr("<br/></Text")));
    EXPECT_THAT(file, Not(testing::ContainsRegex("<TextOutlTxt>[^\\n]*<br/><span>")));

    const fs::path gaeb90 = folder / "lv.d83";
    ASSERT_EQ(test::RunKavro({"-b", "-i", input, "-o", gaeb90, "-O", "GAEB90", "-F", "Kavro DBD-Kalk.ansätze"}).status,
              0);
    const std::string records = test::ReadFile(gaeb90);
    EXPECT_THAT(records, testing::ContainsRegex("\n25Oberboden abtragen +[0-9]+\r\n26"));
}

}  // namespace
