// A print whose text runs on into the price columns, marked in the window as the README teaches and exported.
#include <regex>

#include "export/ui/window_fixture.h"
#include "support/folders.h"

namespace {

using test::Click;
using testing::HasSubstr;
using testing::Not;

// Every number of the text lines stands in the price columns, 57 to 78; the prices of line 3 are marked.
constexpr std::string_view kPrint =
    "1.1.10.     Baustelle einrichten und räumen\n"
    "            Gerüste stellt der Bauherr bauseits, Dauer von 12 Wochen, über 2 m hoch.\n"
    "                                       1,000 psch       2.850,00      2.850,00%s\n"
    "\n"
    "1.1.20.     Kabel einziehen\n"
    "            Kabel in den bauseitigen Kabelgraben einziehen, Typ NYY 3 x 1.5 mm\n"
    "                                      85,000 m             12,40      1.054,00%s\n"
    "\n"
    "1.1.30.     Druckbehälter\n"
    "                                       2,000 St            50,00        100,00%s\n"
    "            <Unterbeschreibung> 01\n"
    "            Druckbehälter aus Stahl für die Heizung, bis 5 l, Vordruck 0,75 bar\n";

// Replaces each run of tags, with the white space around them, by one blank. "<a>85.000</a>
// <b>m</b>" becomes " 85.000 m ", so a search that begins and ends with a blank finds whole
// values. White space without a tag beside it stays as it is.
std::string WordsOf(const std::string& xml) {
    return std::regex_replace(xml, std::regex("(\\s*<[^>]*>\\s*)+"), " ");
}

// ScanAndExport comes first, since ExpectEveryWordAndThePrices reads the files that its run has
// written.
class RunningTextWindow : public ExportWindowFixture {
protected:
    // Marks the print as the README teaches and exports it; the drag over the prices takes the currency after the
    // total as its text.
    void ScanAndExport(const std::string& currency) {
        std::string print(kPrint);
        // Each pass replaces the first placeholder left. The loop ends because the currency
        // contains no placeholder itself.
        for (std::size_t at; (at = print.find("%s")) != std::string::npos;) {
            print.replace(at, 2, currency);
        }
        Frame().resize(1000, 600);
        ASSERT_TRUE(Open(print));
        Mark(Command::MarkOz, {1, 7}, 1);
        Mark(Command::MarkMenge, {36, 49}, 3);
        Mark(Command::MarkPosText, {13, 90}, 2);
        // The total ends in column 78. " EUR" adds four characters, so that drag ends in column
        // 82.
        Mark(Command::MarkPreise, {57, currency.empty() ? 78 : 82}, 3);

        ASSERT_TRUE(exporter.SelectDriver("GAEBDAXML"));
        ui.OnDialog([](QDialog& sheet) {
            Choose(sheet, "Datenart", "86");
            Click(sheet, "OK");
        });
        ui.OnMessage("3 Positionen, davon 0 Unterpositionen");
        PressF9();
        ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    }

    void ExpectEveryWordAndThePrices() const {
        // The sentences are looked for after the tags are gone, as a sentence cut up by elements
        // would otherwise not match.
        const std::string file = test::ReadFile(run.Files().exported);
        const std::string words = WordsOf(file);
        for (const char* line : {
                 " Gerüste stellt der Bauherr bauseits, Dauer von 12 Wochen, über 2 m hoch. ",
                 " Kabel in den bauseitigen Kabelgraben einziehen, Typ NYY 3 x 1.5 mm ",
                 " Druckbehälter aus Stahl für die Heizung, bis 5 l, Vordruck 0,75 bar ",
             }) {
            EXPECT_THAT(words, HasSubstr(line));
        }
        // The file writes a point for the decimal comma and drops the one for thousands: 2.850,00
        // becomes 2850.000 as unit price and 2850.00 as total.
        EXPECT_THAT(words, HasSubstr(" 1.000 psch 2850.000 2850.00 "));
        EXPECT_THAT(words, HasSubstr(" 85.000 m 12.400 1054.00 "));
        EXPECT_THAT(words, HasSubstr(" 2.000 St 50.000 100.00 "));
        // 12, 3 and 5 are numbers of the sentences and must not turn up as unit prices. The real
        // price 12.400 does not match, since the pattern demands zeros behind the point.
        EXPECT_THAT(file, Not(testing::ContainsRegex("<UP>(12|3|5)\\.000")));
        // The protocol would name prices found amid text; here none may be taken for such.
        EXPECT_THAT(test::ReadFile(run.Files().protocol), Not(HasSubstr("zwischen Text")));
    }
};

TEST_F(RunningTextWindow, WithoutPriceTextsTheNumbersOfASentenceStayInIt) {
    ScanAndExport("");
    ExpectEveryWordAndThePrices();
}

TEST_F(RunningTextWindow, ANumberThatTheCurrencyAfterTheTotalDoesNotFrameStaysText) {
    ScanAndExport(" EUR");
    // The format keeps the currency without the blank in front of it. From then on a price has to
    // be followed by this text, which the numbers in the sentences are not.
    EXPECT_EQ(Doc().Format().Record().priceTextAfterGp.View(), "EUR");
    ExpectEveryWordAndThePrices();
}

}  // namespace
