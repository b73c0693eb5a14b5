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
        EXPECT_EQ(text.status, 0) << text.output;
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
    ASSERT_EQ(result.status, 0) << result.output << Log();

    const std::vector<std::string> pages = Pages();
    ASSERT_GT(pages.size(), 2U);
    std::string all;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_THAT(pages[page], HasSubstr("Seite " + std::to_string(page + 1)));
        // The foot names the report's file by its path.
        EXPECT_THAT(pages[page], HasSubstr(m_pdf.string()));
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
    ASSERT_EQ(result.status, 0) << result.output << Log();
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
    SKIP_WITHOUT_REFERENCE_DATA();
    test::WriteFile(test::HomePath() / ".local/share/VUN/VUN-Kavro/Druckvorlagen/Standard-Export.dvl",
                    "[Allgemein]\r\nTyp=DVL\r\n");
    test::WriteFile(m_pdf, "das alte Dokument");
    const test::ProcessResult result = Export(test::ReferenceSample("rohbau.x83"));
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(Log(), HasSubstr("E: "));
    EXPECT_THAT(Log(), HasSubstr("Standard-Export.dvl\" ist keine Druckvorlage dieses Programms."));
    EXPECT_EQ(test::ReadFile(m_pdf), "das alte Dokument");
}

}  // namespace
