// The PDF export on the built program: a tender goes in, a report that an office would send comes out.
#include <gmock/gmock.h>

#include <regex>

#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

class PdfExport : public testing::Test {
protected:
    test::ProcessResult Export(const fs::path& input) const {
        return test::RunKavro({"-b", "-i", input, "-o", m_pdf, "-O", "PDF", "-log", m_folder / "log"});
    }

    // The pages as pdftotext reads them.
    std::vector<std::string> Pages() const {
        const test::ProcessResult text = test::RunProcess({"pdftotext", m_pdf.string(), "-"});
        EXPECT_EQ(text.status, 0);
        std::vector<std::string> pages;
        std::size_t start = 0;
        for (std::size_t end; (end = text.output.find('\f', start)) != std::string::npos; start = end + 1) {
            pages.push_back(text.output.substr(start, end - start));
        }
        return pages;
    }

    std::string Log() const { return fs::exists(m_folder / "log") ? test::ReadFile(m_folder / "log") : ""; }

    test::TempDir m_folder;
    fs::path m_pdf = m_folder / "r.pdf";
};

TEST_F(PdfExport, TheReportHoldsEveryShortTextAndNumbersItsPages) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const fs::path tender = test::ReferenceSample("rohbau.x83");
    const test::ProcessResult result = Export(tender);
    ASSERT_EQ(result.status, 0) << Log();

    const std::vector<std::string> pages = Pages();
    ASSERT_GT(pages.size(), 2U);
    std::string all;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_THAT(pages[page], HasSubstr("Seite " + std::to_string(page + 1)));
        // The foot names the report's file, but not the folder it lies in.
        EXPECT_THAT(pages[page], HasSubstr("r.pdf"));
        EXPECT_THAT(pages[page], testing::Not(HasSubstr(m_folder.Path().string())));
        all += pages[page];
    }
    all = WithoutBlanks(all);
    EXPECT_THAT(all, HasSubstr("4.830,000"));

    const std::string dump = test::RunLvCheck({"dump", tender}).output;
    std::istringstream lines(dump.substr(dump.find('\n') + 1));
    int positions = 0;
    for (std::string line; std::getline(lines, line); ++positions) {
        const std::string shortText = line.substr(line.rfind('\t') + 1);
        EXPECT_THAT(all, HasSubstr(WithoutBlanks(shortText))) << line;
    }
    EXPECT_EQ(positions, 69);
}

TEST_F(PdfExport, ALongTextGoesOnOverPagesInItsOrder) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const fs::path tender = m_folder / "l.x86";
    ASSERT_EQ(test::RunLvCheck({"make", "3", tender}).status, 0);
    std::string xml = test::ReadFile(tender);
    const std::string end = "</p></Text></DetailTxt>";
    std::string paragraphs;
    for (int paragraph = 1; paragraph <= 400; ++paragraph) {
        paragraphs += "</p><p><span>Absatz " + std::to_string(paragraph) + "</span>";
    }
    xml.insert(xml.find(end), paragraphs);
    test::WriteFile(tender, xml);

    const test::ProcessResult result = Export(tender);
    ASSERT_EQ(result.status, 0) << Log();
    const std::vector<std::string> pages = Pages();
    std::string all;
    for (const std::string& page : pages) {
        all += page;
    }
    const std::regex paragraph("Absatz (\\d+)");
    int expected = 0;
    for (auto match = std::sregex_iterator(all.begin(), all.end(), paragraph); match != std::sregex_iterator();
         ++match) {
        ASSERT_EQ(std::stoi((*match)[1]), ++expected);
    }
    EXPECT_EQ(expected, 400);
    EXPECT_GT(all.find("0001.0020"), all.find("Absatz 400"));
    EXPECT_GE(pages.size(), 5U);
}

// A supplement whose template is broken: the run says so, and an earlier export stays as it was.
TEST_F(PdfExport, ABrokenTemplateStopsTheExportAndLeavesTheFile) {
    test::WriteFile(test::HomePath() / ".local/share/VUN/VUN-Kavro/Druckvorlagen/Standard-Export.dvl",
                    "[Allgemein]\r\nTyp=DVL\r\n");
    test::WriteFile(m_pdf, "das alte Dokument");
    const test::ProcessResult result = Export(test::SourcePath("tests/app/fixtures/discounts.x86"));
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(Log(), HasSubstr("E: "));
    EXPECT_THAT(Log(), HasSubstr("Standard-Export.dvl\" ist keine Druckvorlage dieses Programms."));
    EXPECT_EQ(test::ReadFile(m_pdf), "das alte Dokument");
}

// A report whose texts the engine lays out itself, as the short ones of most LVs: the run maps no library of Qt's,
// which the loader would name as it maps it.
TEST_F(PdfExport, AReportOfShortTextsLoadsNoneOfQt) {
    const test::ProcessResult result =
        test::RunKavro({"-b", "-i", test::SourcePath("tests/app/fixtures/discounts.x86"), "-o", m_pdf, "-O", "PDF"},
                       {"env", "LD_DEBUG=files"});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("libplatform_report.so"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("libQt6")));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("KavroReportQt")));
}

// The sums of a priced LV: each group's at its end, with the discounts of groups, positions and the LV, then the
// summary of the groups and net, VAT and gross, each as the file gives it.
TEST_F(PdfExport, APricedLvExplainsItsTotal) {
    const test::ProcessResult result = Export(test::SourcePath("tests/app/fixtures/discounts.x86"));
    ASSERT_EQ(result.status, 0) << Log();
    const std::string text = test::RunProcess({"pdftotext", "-layout", m_pdf.string(), "-"}).output;
    const auto line = [&](const std::string& pattern) { return testing::ContainsRegex(pattern); };
    // The position's total after its own discount, and what the discount took.
    EXPECT_THAT(text, line("m3 +100,00 +900,00"));
    EXPECT_THAT(text, line("Nachlass 10,00 % \\(100,00\\) auf 1\\.000,00"));
    // The group with its discount, then the group above it without one.
    EXPECT_THAT(text, line("01\\.01 +Summe Aushub +1\\.900,00"));
    EXPECT_THAT(text, line("Nachlass 10,00 % +- 190,00"));
    EXPECT_THAT(text, line("Summe Aushub nach Nachlass +1\\.710,00"));
    EXPECT_THAT(text, line("01 +Summe Erdarbeiten +1\\.710,00"));
    EXPECT_THAT(text, HasSubstr("Zusammenstellung"));
    const std::size_t summary = text.find("Zusammenstellung");
    EXPECT_THAT(text.substr(summary), line("01 +Erdarbeiten +1\\.710,00"));
    EXPECT_THAT(text.substr(summary), line("01\\.01 +Aushub +1\\.710,00"));
    EXPECT_THAT(text, line("Summe Leistungsverzeichnis +1\\.710,00 EUR"));
    EXPECT_THAT(text, line("Nachlass 10,00 % +- 171,00 EUR"));
    EXPECT_THAT(text, line("Summe netto nach Nachlass +1\\.539,00 EUR"));
    EXPECT_THAT(text, line("Umsatzsteuer 7,00 % +107,73 EUR"));
    EXPECT_THAT(text, line("Gesamtsumme brutto +1\\.646,73 EUR"));
}

// OZs longer than their column stand whole on one line, and a call for bids has fields where its sums would be,
// even where the file gives them as 0.
TEST_F(PdfExport, LongOzsStayWholeAndACallForBidsHasNoSums) {
    std::string xml = test::ReadFile(test::SourcePath("tests/app/fixtures/long_oz.x83"));
    const std::size_t bkdn = xml.find("</BoQInfo>");
    ASSERT_NE(bkdn, std::string::npos);
    xml.insert(bkdn, "<Totals><Total>0.00</Total></Totals>");
    const fs::path tender = test::WriteFile(m_folder / "lang.x83", xml);
    const test::ProcessResult result = Export(tender);
    ASSERT_EQ(result.status, 0) << Log();
    const std::string text = test::RunProcess({"pdftotext", "-layout", m_pdf.string(), "-"}).output;
    EXPECT_THAT(text, testing::ContainsRegex("1\\.01\\.01\\.01\\.01\\.0010[^ ]* +[^ ]"));
    EXPECT_THAT(text, testing::Not(testing::ContainsRegex("(^|[^0-9.])0,00($|[^0-9])")));
    EXPECT_THAT(text, testing::ContainsRegex("Summe Leistungsverzeichnis netto +______________"));
}

// "Stand" is the LV's date, else the day its file was written; a text that names no date gives none, never the day
// of the export.
TEST_F(PdfExport, TheHeadIsDatedByTheLvOrItsFileNeverByTheExport) {
    const std::string xml = test::ReadFile(test::SourcePath("tests/app/fixtures/long_oz.x83"));
    std::string dated = xml;
    dated.insert(dated.find("<BoQBkdn>"), "<Date>2025-11-20</Date>");
    const auto stand = [this](const std::vector<std::string>& input) {
        std::vector<std::string> arguments{"-b", "-o", m_pdf, "-O", "PDF", "-log", m_folder / "log"};
        arguments.insert(arguments.end(), input.begin(), input.end());
        const test::ProcessResult result = test::RunKavro(arguments);
        EXPECT_EQ(result.status, 0) << Log();
        const std::string text = test::RunProcess({"pdftotext", m_pdf.string(), "-"}).output;
        const std::size_t at = text.find("Stand");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(stand({"-i", test::WriteFile(m_folder / "lv.x83", dated)}), "Stand 20.11.2025");
    EXPECT_EQ(stand({"-i", test::WriteFile(m_folder / "datei.x83", xml)}), "Stand 02.03.2026");
    EXPECT_EQ(stand({"-i", test::SourcePath("samples/Doppelgarage.txt"), "-F", "Kavro DBD-Kalk.ansätze"}), "");
}

}  // namespace
