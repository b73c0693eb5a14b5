// SIA 451 on the built program: an LV goes out as its records and comes back as the same positions.
#include <gmock/gmock.h>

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
    fs::path m_export = m_folder / "SIA451.01s";
};

TEST_F(Sia451, APositionIsItsRecordsAndComesBack) {
    const fs::path input = test::WriteFile(m_folder / "katalog.001", chain(Utf8ToAnsi(kArticles)).CharToOemA().Str());
    ASSERT_EQ(Convert(input, m_folder / "any.x", "SIA451").status, 0) << Log();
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
    SKIP_WITHOUT_LVCHECK();
    EXPECT_EQ(test::RunLvCheck({"dump", back}).output,
              "GAEB DA XML, phase 83, 2 positions\n"
              "1.1\t1.000\tStck\tNone\tMelder mit einem Namen, der\n"
              "1.2\t1.000\tlfm\tNone\tSockel\n");
}

TEST_F(Sia451, GroupsAreChaptersInTheOrderOfTheLv) {
    SKIP_WITHOUT_REFERENCE_DATA();
    ASSERT_EQ(Convert(test::ReferenceSample("geoelektrik.d83"), m_folder / "x", "SIA451").status, 0) << Log();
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
    ASSERT_EQ(Convert(input, m_folder / "x", "SIA451").status, 0) << Log();
    const std::string before = test::ReadFile(m_export);
    const test::ProcessResult again = Convert(m_export, m_folder / "x", "SIA451");
    EXPECT_EQ(again.status, 3);
    EXPECT_THAT(Log(), HasSubstr("E: SIA451-Export - Fehler: Der Dateiname ist identisch mit dem des "
                                 "Leistungsverzeichnisses."));
    EXPECT_EQ(test::ReadFile(m_export), before);
}

}  // namespace
