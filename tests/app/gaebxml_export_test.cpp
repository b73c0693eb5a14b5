// The whole way from a file to GAEB DA XML: import, document, export run and plug-in.
#include <gmock/gmock.h>

#include "export/exporter.h"
#include "import/drivers/import_drivers.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/started_app.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Runs the program on fixture files in batch mode and compares the GAEB DA XML it writes with
// expected markup or with that of the source. Export starts a process and returns the path of its
// output, while ExportEdited runs the application inside the test, so that the document can change
// between import and export. MarkupOf then cuts one element out of a file, which keeps a
// comparison to that part. Checks that need lvcheck or the reference data stand behind a skip or a
// condition, after those that do without.
const fs::path kContract = test::SourcePath("tests/app/fixtures/contract.x86");

// The first element of that name, or with that id, without the white space of the file.
std::string MarkupOf(const fs::path& file, std::string_view nameOrId) {
    GaebDocument document(GaebSyntax::DaXml);
    EXPECT_TRUE(document.Load(file));
    GaebNode node = document.Root();
    // Name and ID share one search: "AddText" is found as an element, "Einrichten" by its ID.
    // Without a match the walk runs off the tree and ends with an empty node.
    while (node && !node.Is(nameOrId) && node.Attribute("ID") != nameOrId) {
        node = node.NextBelow(document.Root());
    }
    EXPECT_TRUE(node) << nameOrId;
    return node.Utf8Markup();
}

class XmlBatchExport : public testing::Test {
protected:
    // The target's name joins the source's name and the driver: contract.x86 through GAEB90
    // becomes contract.x86.GAEB90, and that through GAEBDAXML contract.x86.GAEB90.GAEBDAXML. One
    // test can thus export a source with several drivers or chain exports; the same source and
    // driver write to the same path again.
    fs::path Export(const fs::path& source, const std::string& driver = "GAEBDAXML",
                    const std::vector<std::string>& options = {}) const {
        fs::path target = m_folder / (source.filename().string() + '.' + driver);
        std::vector<std::string> arguments{source, "-b", "-O", driver, "-o", target};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const test::ProcessResult result = test::RunKavro(arguments);
        // ASSERT_ macros need a function that returns void. The path is therefore returned after a
        // failed run too, and the caller's checks go on with whatever is there.
        EXPECT_EQ(result.status, 0);
        return target;
    }

    // Overwrites a word wherever the document has it, before the export.
    fs::path ExportEdited(const fs::path& source, std::string_view word, std::string_view replacement) const {
        fs::path target = m_folder / "edited.xml";
        ScanAppParts parts = ImportParts();
        parts.makeExporter = [](CScanApp& app) { return std::make_unique<Exporter>(app); };
        const test::StartedApp started(std::move(parts), {source, "-b", "-O", "GAEBDAXML", "-o", target});
        CScanDoc& doc = started.Doc();
        for (int number = 1; number <= doc.GetLineCount(); ++number) {
            // This is a copy, so the edit reaches the document only through PutLine.
            ScanLineRecord line = *doc.GetLine(number);
            // Only the first hit in a line is replaced. find counts from 0 and ReplaceText takes a
            // column from 1: a word at offset 4 is column 5.
            if (const std::size_t column = line.Text().find(word); column != std::string_view::npos) {
                line.ReplaceText(replacement, static_cast<int>(column) + 1, static_cast<int>(word.size()));
                EXPECT_TRUE(doc.PutLine(line));
            }
        }
        // The export is started by hand here, after the loop, because it must read the edited
        // lines.
        EXPECT_TRUE(Exporter::Of(started.app).ExportToEnd()) << started.host.Transcript();
        return target;
    }

    test::TempDir m_folder;
};

TEST_F(XmlBatchExport, TheReferenceSamplesAreCompleteAndValid) {
    // This comes before the loop because directory_iterator throws when its folder does not exist.
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const fs::path& source : fs::directory_iterator(test::ReferenceSample(""))) {
        const fs::path target = Export(source);
        // Each call gives the faults as text, empty for none, so one comparison of the joined
        // texts covers both, and EXPECT_EQ lets the loop go on to the next sample.
        EXPECT_EQ(test::LvCheckFaults({"validate", target}) + test::LvCheckFaults({"compare", source, target}), "")
            << source;
    }
}

TEST_F(XmlBatchExport, MarkupThatTheSchemaForbidsIsMendedAndNamed) {
    const fs::path source = test::SourcePath("tests/app/fixtures/foreign_markup.x83");
    const fs::path target = m_folder / "mended.x83";
    // Started directly rather than through Export, which keeps the run's output to itself; the
    // warning below is checked in it.
    const test::ProcessResult result = test::RunKavro({source, "-b", "-O", "GAEBDAXML", "-o", target});
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output,
                testing::ContainsRegex("W: .*bereinigt.*: AddText, Gruppe 01, Position 01.0010, Position 01.0030"));
    const std::pair<const char*, const char*> texts[] = {
        {"AddText", "<OutlineAddText><p><span>Vorbemerkung</span></p></OutlineAddText>"},
        // A paragraph in a division keeps its words, and attributes that the schema does not know go.
        {"AddText",
         "<DetailAddText><p><span>Es gilt die VOB.</span></p><div><span>Bauzeit 8 Wochen</span></div></DetailAddText>"},
        // A label or a short text holds no table; the words of a break follow it; an image has a media type.
        {"Titel1", "<LblTx><p><span>Baustelleneinrichtung</span></p><span>Lageplan</span></LblTx>"},
        {"Einrichten",
         "<Text><p><span>Nach Wahl des AN.</span></p><p><span>Zweite </span><span "
         "style=\"font-weight:bold;\">fette</span>"
         "<span> Zeile</span></p><p><span>Dritte</span><br/><span>Zeile</span></p><p><span>Vierte</span><br/>"
         "<span>Zeile</span><image Type=\"image/png\" Name=\"plan.png\"/></p></Text>"},
        {"Einrichten", "<TextOutlTxt><p><span>Baustelle einrichten</span></p><span>Lager</span></TextOutlTxt>"},
        // A completion's number that is none becomes its place in the text, and a party that is none the bidder.
        {"Liefern", "<span>Fabrikat </span><TextComplement Kind=\"Bidder\" MarkLbl=\"1\">"},
        {"Liefern", "<span> Typ </span><TextComplement Kind=\"Bidder\" MarkLbl=\"2\"><ComplCaption/>"},
    };
    for (const auto& [element, text] : texts) {
        EXPECT_THAT(MarkupOf(target, element), HasSubstr(text));
    }
    // A text that fits the schema is taken as it stands.
    EXPECT_EQ(MarkupOf(target, "Vorhalten"), MarkupOf(source, "Vorhalten"));

    // The formats without markup keep the words.
    for (const auto& [driver, line] : {std::pair{"GAEB2000", "Zweite fette Zeile\\par"},
                                       {"GAEB2000", "Vierte\\line\r\nZeile"},
                                       {"GAEB90", "Zweite fette Zeile"}}) {
        // In RTF \par ends a paragraph and \line breaks a line within one. The spans "Zweite ",
        // "fette" and " Zeile" must join without a gap or a doubled blank. Both GAEB2000 rows
        // export onto the same path, so the second run overwrites the first.
        EXPECT_THAT(test::ReadFile(Export(source, driver)), HasSubstr(line)) << driver;
    }
    SKIP_WITHOUT_REFERENCE_DATA();
    EXPECT_EQ(test::LvCheckFaults({"validate", target}), "");
}

TEST_F(XmlBatchExport, AReferenceToALaterPositionIsKept) {
    const fs::path source = test::SourcePath("tests/app/fixtures/forward_reference.x83");
    const fs::path target = m_folder / "forward.x83";
    const test::ProcessResult result = test::RunKavro({source, "-b", "-O", "GAEBDAXML", "-o", target});
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.output, Not(HasSubstr("Bezugsposition")));
    EXPECT_THAT(MarkupOf(target, "Wand"), HasSubstr("<RefRNo IDRef=\"Decke\"/>"));
    // Here the reference appears as the position's number, 020010, instead of its ID. In GAEB90 it
    // stands in fixed columns of a line that begins with 28, so the blanks of the expected text
    // count.
    for (const auto& [driver, reference] :
         {std::pair{"GAEB2000", "[BezugOZ]020010[end]"},
          {"GAEB90", "\n28                                                       020010 "}}) {
        EXPECT_THAT(test::ReadFile(Export(source, driver)), HasSubstr(reference)) << driver;
    }
    SKIP_WITHOUT_REFERENCE_DATA();
    EXPECT_EQ(test::LvCheckFaults({"validate", target}), "");
}

TEST_F(XmlBatchExport, LumpSumsAreTheOnesTheFileMarks) {
    const fs::path source = test::SourcePath("tests/app/fixtures/lump_sums.x83");
    const fs::path target = Export(source);
    const std::pair<const char*, bool> cases[] = {{"Einrichten", true}, {"Vorhalten", false}, {"Raeumen", true}};
    for (const auto& [id, lumpSum] : cases) {
        // Both directions are checked: "Vorhalten" fails if the export adds a mark, the other two
        // if it loses one.
        EXPECT_EQ(MarkupOf(target, id).find("<LumpSumItem>Yes</LumpSumItem>") != std::string::npos, lumpSum) << id;
    }
    SKIP_WITHOUT_REFERENCE_DATA();
    EXPECT_EQ(test::LvCheckFaults({"compare", source, target}), "");
}

TEST_F(XmlBatchExport, ATenderInPlainTextBecomesACallForBidsInVersion32) {
    // A copy, since the format is left in a file beside the text.
    const test::TempDir texts;
    const fs::path source =
        test::WriteFile(texts / "lv.txt", test::ReadFile(test::SourcePath("samples/Doppelgarage.txt")));
    const std::vector<std::string> format{"-F", "Kavro DBD-Kalk.ansätze"};
    const fs::path target = Export(source, "GAEBDAXML", format);
    EXPECT_THAT(test::ReadFile(target), HasSubstr("http://www.gaeb.de/GAEB_DA_XML/DA83/3.2"));

    SKIP_WITHOUT_REFERENCE_DATA();
    EXPECT_EQ(test::LvCheckFaults({"validate", target}), "");
    EXPECT_EQ(test::LvCheckFaults({"compare", Export(source, "GAEB2000", format), target}), "");
}

TEST_F(XmlBatchExport, AContractComesOutAsItWentIn) {
    const fs::path target = Export(kContract);
    for (const char* element :
         {"DP", "AwardInfo", "OWN", "CTR", "CnstSite", "AddText", "BoQBkdn", "Totals", "Ctlg", "BoQBody"}) {
        // The walk starts at the root and meets the outermost BoQBody first, so this row covers
        // the groups and positions nested in it.
        EXPECT_EQ(MarkupOf(target, element), MarkupOf(kContract, element));
    }
}

TEST_F(XmlBatchExport, EditingALongTextFlattensOnlyThatOne) {
    const fs::path target = ExportEdited(kContract, "Porenbeton", "Blaehbeton");
    // The edit works on the plain text of a line, which carries no markup: the changed text is
    // written without its bold, while the untouched ones must equal the source to the character.
    EXPECT_THAT(MarkupOf(target, "Alternative"), testing::AllOf(HasSubstr("aus Blaehbeton"), Not(HasSubstr("bold"))));
    for (const char* id : {"ID00000001", "Tuer"}) {
        EXPECT_EQ(MarkupOf(target, id), MarkupOf(kContract, id));
    }
}

TEST_F(XmlBatchExport, AnInvoiceBillsTheQuantityAsEdited) {
    const fs::path source = test::SourcePath("tests/import/lv/gaebxml/fixtures/invoice.x89");
    // The document shows the quantity with a decimal comma and the XML with a point. Both words
    // have seven characters, so the columns behind them stay where they are.
    EXPECT_EQ(MarkupOf(ExportEdited(source, "120,500", "777,000"), "BillQty"), "<BillQty>777.000</BillQty>");
}

TEST_F(XmlBatchExport, CompletionsSurviveTheOlderFormats) {
    for (const char* driver : {"GAEB2000", "GAEB90"}) {
        const std::string text = test::ReadFile(Export(Export(kContract, driver)));
        EXPECT_THAT(text, HasSubstr(R"(MarkLbl="31" Kind="Owner"><ComplCaption><span>Farbe</span></ComplCaption>)"
                                    "<ComplBody><span>moosgrün</span></ComplBody>"))
            << driver;
        EXPECT_THAT(text, HasSubstr(R"(MarkLbl="32" Kind="Bidder"><ComplCaption><span>Fabrikat</span></ComplCaption>)"
                                    "<ComplBody><span>Seetür</span></ComplBody>"
                                    "<ComplTail><span>oder gleichwertig</span></ComplTail>"))
            << driver;
    }
}

TEST_F(XmlBatchExport, EachLevelKeepsItsNumberingAndAlignment) {
    // Levels of digits declared as not numbered, one of them left-aligned, and a numbered index.
    const fs::path source = test::SourcePath("tests/app/fixtures/numbering.x83");
    // MarkupOf would give the first BoQBkdn only; here the markup of each level is joined in file
    // order, so a swapped or lost level shows too.
    const auto breakdown = [](const fs::path& file) {
        GaebDocument document(GaebSyntax::DaXml);
        EXPECT_TRUE(document.Load(file));
        std::string markup;
        for (const GaebNode level : document.Root().Child("Award").Child("BoQ").Child("BoQInfo").Children("BoQBkdn")) {
            markup += level.Utf8Markup();
        }
        return markup;
    };
    EXPECT_EQ(breakdown(Export(source)), breakdown(source));
}

TEST_F(XmlBatchExport, PlainCompletionsOfVersion31GetTheSpansOfLaterVersions) {
    const fs::path target = Export(test::SourcePath("tests/app/fixtures/plain_completions.x83"));
    const std::string text = test::ReadFile(target);
    EXPECT_THAT(text, HasSubstr("<ComplCaption><span>Farbe</span></ComplCaption><ComplBody><span>moosgrün</span>"));
    EXPECT_THAT(text, HasSubstr("<ComplTail><span>oder gleichwertig</span></ComplTail>"));
    EXPECT_EQ(test::LvCheckRuns() ? test::LvCheckFaults({"validate", target}) : "", "");
}

TEST_F(XmlBatchExport, OrderInvoiceAndQuantityDeterminationStayWhatTheyAre) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"order.x93", {"DP", "CustomerInfo", "RefItems", "QU"}},
        {"invoice.x89", {"DP", "InvoiceHeader", "InvoiceShare", "BoQBody"}},
        {"takeoff.x31", {"DP", "BoQBody"}},
    };
    for (const auto& [name, elements] : cases) {
        const fs::path source = test::SourcePath("tests/import/lv/gaebxml/fixtures") / name;
        const fs::path target = Export(source);
        for (const char* element : elements) {
            EXPECT_EQ(MarkupOf(target, element), MarkupOf(source, element)) << name;
        }
        // lvcheck gives a 3.2 file the date of the 3.3 schemas, but that of phase 31 has a date of its own.
        if (source.extension() == ".x31") {
            // The change comes after the comparisons above, which thus see the file as exported.
            // Were the date absent, find would give npos and replace would throw, failing the
            // test.
            std::string text = test::ReadFile(target);
            test::WriteFile(target, text.replace(text.find(">2013-10<"), 9, ">2023-01<"));
        }
        // A condition instead of a skip, since a skip would leave the loop before the remaining
        // files. Without lvcheck both sides are empty.
        EXPECT_EQ(test::LvCheckRuns() ? test::LvCheckFaults({"validate", target}) : "", "") << name;
    }
}

}  // namespace
