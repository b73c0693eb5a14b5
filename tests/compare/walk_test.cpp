// The walk over both LVs and the lines that each pair or one-sided object gives, on small offers of one group.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/texts/texts.h"
#include "compare/file_compare.h"
#include "import/drivers/import_drivers.h"
#include "support/started_app.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;

// One position of group 01: its number, quantity (empty: none), unit price and short text; without a number a note
// with that short text.
struct Item {
    // Only the last part of the OZ, since the group supplies the rest: "0010" is reported as
    // 01.0010.
    std::string number;
    std::string quantity = "2.000";
    std::string unitPrice = "1.10";
    std::string shortText = "Aushub";
};

// Builds a whole DA XML 3.3 offer around the items and returns it as text. Labels and short texts
// go in unescaped, so a test value with "<" or "&" would make the file unreadable.
std::string Offer(const std::string& label, const std::vector<Item>& items) {
    std::string body;
    for (const Item& item : items) {
        if (item.number.empty()) {
            // The ID comes from the length of the body so far. That grows with each element, so
            // notes within one offer never share an ID, while notes of two offers get the same one
            // if what precedes them is equally long.
            body += "<Remark ID=\"R" + std::to_string(body.size()) +
                    "\"><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>" + item.shortText +
                    "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Remark>\n";
            continue;
        }
        body += "<Item ID=\"P" + item.number + "\" RNoPart=\"" + item.number + "\">";
        // An empty quantity leaves the element out instead of writing an empty one, so the
        // importer meets a position that sets no quantity.
        if (!item.quantity.empty()) {
            body += "<Qty>" + item.quantity + "</Qty>";
        }
        body += "<QU>m</QU><UP>" + item.unitPrice +
                "</UP><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>" + item.shortText +
                "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>\n";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA83/3.3">
 <GAEBInfo><Version>3.3</Version><VersDate>2021-05</VersDate><Date>2026-03-02</Date></GAEBInfo>
 <PrjInfo><NamePrj>P1</NamePrj><LblPrj>)" +
           label + R"(</LblPrj><Cur>EUR</Cur></PrjInfo>
 <Award><DP>83</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>
  <BoQ ID="LV"><BoQInfo><Name>01</Name>
    <BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>
    <BoQBkdn><Type>Item</Type><Length>4</Length><Num>Yes</Num></BoQBkdn></BoQInfo>
   <BoQBody><BoQCtgy ID="G1" RNoPart="01"><LblTx><p><span>Erdbau</span></p></LblTx><BoQBody><Itemlist>
)" + body + "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>\n";
}

// The labels come last and default to the same text, so a case that does not set them expects no
// line for the header.
struct Case {
    const char* name;
    std::vector<Item> project;
    std::vector<Item> comparison;
    std::vector<std::string> lines;  // element | OZ | description | old | new | difference
    // Notes are not counted: the case with two positions and a note between them expects 2 on both
    // sides. A pair counts once as different, however many lines it gives. Counts that a case does
    // not name keep their defaults.
    ComparePositionCounts counts;
    std::string projectLabel = "Halle";
    std::string comparisonLabel = "Halle";
};

// Where the OZs differ, the smaller one comes first: against 0010 and 0050 of the project, the
// 0020 and 0030 of the comparison file are reported before 0050. Differences are taken from the
// exact values and shortened for display: 1.123456 - 1.10 = 0.023456 gives "0,023". Where one side
// has no quantity, the difference stays empty too.
TEST(FileCompareWalk, PairsByOzAndGivesTheLinesOfEachDifference) {
    const Case cases[] = {
        {"a position inserted between two common ones",
         {{"0010"}, {"0030"}},
         {{"0010"}, {"0020"}, {"0030"}},
         {"Position|01.0020|>>> Nur in der Vergleichsdatei|||"},
         {.project = 2, .comparison = 3, .added = 1, .identical = 2}},
        {"a position missing in the comparison file",
         {{"0010"}, {"0020"}, {"0030"}},
         {{"0010"}, {"0030"}},
         {"Position|01.0020|<<< Nur in der Projektdatei|||"},
         {.project = 3, .comparison = 2, .removed = 1, .identical = 2}},
        {"an OZ behind every remaining one of the comparison file",
         {{"0010"}, {"0050"}},
         {{"0010"}, {"0020"}, {"0030"}},
         {"Position|01.0020|>>> Nur in der Vergleichsdatei|||", "Position|01.0030|>>> Nur in der Vergleichsdatei|||",
          "Position|01.0050|<<< Nur in der Projektdatei|||"},
         {.project = 2, .comparison = 3, .removed = 1, .added = 2, .identical = 1}},
        {"quantity, unit price and short text of one position",
         {{"0010"}},
         {{"0010", "3.000", "1.123456", "Aushub tief"}},
         {"Position|01.0010|Menge unterschiedlich|2,000|3,000|1,000",
          "Position|01.0010|Einheitspreis unterschiedlich|1,10|1,123|0,023",
          "Position|01.0010|Kurztext unterschiedlich|||"},
         {.project = 1, .comparison = 1, .different = 1}},
        {"a quantity that one file does not set",
         {{"0010"}},
         {{"0010", ""}},
         {"Position|01.0010|Menge unterschiedlich|2,000||"},
         {.project = 1, .comparison = 1, .different = 1}},
        {"two notes between the same positions, whatever their texts",
         {{"0010"}, {"", "", "", "Zufahrt frei halten"}, {"0020"}},
         {{"0010"}, {"", "", "", "Zufahrt sperren"}, {"0020"}},
         {"Hinweistext||Kurztext unterschiedlich|||"},
         {.project = 2, .comparison = 2, .identical = 2}},
        {"the project description of the header",
         {{"0010"}},
         {{"0010"}},
         {"Kopf||Projektbezeichnung unterschiedlich|Halle|Hallenbau|"},
         {.project = 1, .comparison = 1, .identical = 1},
         "Halle",
         "Hallenbau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own application and folder, so the fixed file names cannot meet the
        // files of the case before. It is declared ahead of the comparison and therefore destroyed
        // after it.
        test::StartedApp started(ImportParts());
        CScanDoc& document = started.Doc();
        // The project side is taken from the opened document, not from the path, so the file has
        // to be open before the comparison is built. A failed ASSERT ends the whole test, not just
        // this case.
        ASSERT_TRUE(
            document.OpenFile(test::WriteFile(started.folder / "projekt.x83", Offer(c.projectLabel, c.project)), {}));
        const fs::path other =
            test::WriteFile(started.folder / "vergleich.x83", Offer(c.comparisonLabel, c.comparison));
        CScanFileCompare comparison({.projectFile = document.GetPathName(),
                                     .supplementDir = started.app.GetProgramDir(),
                                     .programProfile = started.app.GetProgramIni()},
                                    document.LvObjects().All(), other, true);
        // Has to succeed before items and counts are read, as it is the step that imports the
        // other file and pairs the objects.
        ASSERT_TRUE(comparison.ImportAndWalk());

        std::vector<std::string> lines;
        for (const CScanFileCompareItem& item : comparison.Items()) {
            // The callback runs once for each line, so one item may add several: the position that
            // differs in quantity, price and text adds three, and an identical pair adds none.
            comparison.LinesOf(item, [&](const CompareLine& line) {
                lines.push_back(line.element.Str() + "|" + line.oz.Str() + "|" +
                                std::string(VunResText(line.description)) + "|" + line.oldValue.Str() + "|" +
                                line.newValue.Str() + "|" + line.difference.Str());
            });
        }
        // Compares order and number as well as content, so a surplus line fails the case.
        EXPECT_THAT(lines, ElementsAreArray(c.lines));
        EXPECT_EQ(comparison.Counts(), c.counts);
    }
}

}  // namespace
