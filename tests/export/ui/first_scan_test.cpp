// The first scan of the README, from the plain text to the export file, and again after a restart.
#include <sstream>

#include "export/ui/window_fixture.h"
#include "import/drivers/import_drivers.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using FirstScanTest = ExportWindowFixture;
using test::Click;
using testing::HasSubstr;

// OZ, kind, quantity, unit and prices, without the record's number.
std::vector<std::string> PositionRecords(const std::filesystem::path& file) {
    std::vector<std::string> records;
    std::istringstream lines(test::ReadFile(file));
    for (std::string line; std::getline(lines, line);) {
        // A position gives one line of each of the two kinds, so 18 positions make 36 entries.
        if (line.starts_with("21") || line.starts_with("23")) {
            // Cutting the number at the end of the line lets files be compared in which the same
            // record stands at another place.
            records.push_back(line.substr(0, 74));
        }
    }
    return records;
}

TEST_F(FirstScanTest, MarkingSavingAndF9GiveEveryPositionAndTheFormatOutlivesARestart) {
    const std::string sample = test::ReadFile(test::SourcePath("samples/Kindertagesstätte.txt"));
    Frame().resize(1000, 600);
    ASSERT_TRUE(Open(sample));
    // Each of these marks is made on one sample line or one block, given as columns and line. The
    // scan finds the remaining positions from these examples, which is what the 18 positions at
    // the end prove.
    Mark(Command::MarkOz, {1, 7}, 18);
    Mark(Command::MarkMenge, {36, 49}, 23);
    Mark(Command::MarkPosText, {13, 63}, 19);
    Mark(Command::MarkPreise, {57, 78}, 23);
    Mark(Command::MarkKopfFuss, {1, 5}, 53, 59);
    // The dialog for the kinds opens inside the Mark call below, so its handler must be there
    // before.
    ui.OnDialog([](QDialog& kinds) {
        Click(kinds, "Bedarfposition ohne GB");
        Click(kinds, "Übernehmen");
    });
    Mark(Command::MarkPosArt, {13, 27}, 68);

    // The key only reaches the command through a window that is shown.
    test::Show(Frame());
    QTest::keyClick(&View(), Qt::Key_F7);
    QDialog& format = OpenDialog("LV-Format");
    // "Speichern" asks for a name in a second dialog. Its handler is registered before the click,
    // and the name is the one that the restart passes with -F.
    ui.OnDialog([](QDialog& save) {
        test::Type(test::Field(save, "Format speichern unter:"), "Birkenau");
        Click(save, "OK");
    });
    Click(format, "Speichern");
    Click(format, "Anwenden");

    // The sheet and the message are queued in the order in which F9 brings them up.
    ui.OnDialog([](QDialog& sheet) {
        Choose(sheet, "Datenart:", "D86");
        Click(sheet, "OK");
    });
    ui.OnMessage("18 Positionen, davon 0 Unterpositionen");
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());

    EXPECT_TRUE(ViewerShows(folder / "lv.prt"));
    // The protocol is written in the OEM code page. Without both conversions "m³" would not match
    // the UTF-8 of this source.
    const std::string protocol = AnsiToUtf8(OemToAnsi(test::ReadFile(folder / "lv.prt")));
    // A blank followed by "+" stands for one or more blanks, so the width of the columns does not
    // matter.
    EXPECT_THAT(protocol, testing::ContainsRegex("1.1.10 +1,000 psch +2.850,000 +2.850,00"));
    EXPECT_THAT(protocol, testing::ContainsRegex("1.2.40 +E +6,000 m³ +96,000"));
    EXPECT_THAT(protocol, testing::ContainsRegex("2.2.20 +520,000 m² +6,350 +3.302,00"));
    const std::vector<std::string> records = PositionRecords(folder / "lv.d86");
    EXPECT_EQ(records.size(), 2 * 18U);
    // The short text is the first line, and the long text begins with the second.
    EXPECT_THAT(AnsiToUtf8(OemToAnsi(test::ReadFile(folder / "lv.d86"))),
                testing::ContainsRegex("\n25Baustelle einrichten und räumen +[0-9]+\r\n26 +Geräte, Werkzeuge und "
                                       "Unterkünfte anfahren,"));
    EXPECT_THAT(AnsiToUtf8(OemToAnsi(test::ReadFile(folder / "lv.d86"))),
                testing::ContainsRegex("\n25Bauzaun, 2,00 m hoch +[0-9]+\r\n26   Bauzaun aus"));

    // Under another name, so that nothing but -F can bring the format.
    const test::ProcessResult restarted = test::RunKavro({"-b", "-i", test::WriteFile(folder / "next.txt", sample),
                                                          "-o", folder / "next.d83", "-O", "GAEB90", "-F", "Birkenau"});
    ASSERT_EQ(restarted.status, 0);
    // The second process starts from the plain text without a single mark. Equal records therefore
    // show that the saved format holds all that the marks had taught the scan, even though this
    // export is a D83 and not a D86.
    EXPECT_EQ(PositionRecords(folder / "next.d83"), records);

    // This ends the test where the reference data is absent, so whatever can do without it has to
    // stand above.
    SKIP_WITHOUT_REFERENCE_DATA();
    EXPECT_THAT(test::RunLvCheck({"dump", folder / "lv.d86"}).output,
                AllOf(HasSubstr("18 positions"), HasSubstr("1.2.20\t112.500\tm³\t11.800\tOberboden abtragen")));
}

// Opens the window with the import drivers, without which an RTF file could not be read as a
// table.
class RtfScanTest : public ExportWindowFixture {
protected:
    RtfScanTest() : ExportWindowFixture(ImportParts()) {}
};

TEST_F(RtfScanTest, ATableIsMarkedAndExported) {
    // Builds one table row of three cells with their right edges at 1200, 4400 and 6500. The
    // quantity is aligned to the right, as in a printed tender.
    const auto row = [](const std::string& oz, const std::string& text, const std::string& quantity) {
        return R"(\trowd\cellx1200\cellx4400\cellx6500\pard\intbl )" + oz + "\\cell " + text + R"(\cell\qr )" +
               quantity + "\\cell\\row";
    };
    Frame().resize(1000, 600);
    ASSERT_TRUE(Open("{\\rtf1" + row("1", "Erdarbeiten", "") +
                         row("1.10", R"(Oberboden l\'f6sen und seitlich in Mieten lagern)", "1.012,500 m3") +
                         row("1.200", "Rohr", "7,000 m") + '}',
                     "lv.rtf"));
    Mark(Command::MarkOz, {1, 10}, 2);
    Mark(Command::MarkPosText, {12, 41}, 2);
    Mark(Command::MarkMenge, {45, 61}, 2);

    ui.OnDialog([](QDialog& sheet) { Click(sheet, "OK"); });
    ui.OnMessage("2 Positionen, davon 0 Unterpositionen");
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    // Quantities have eleven digits, the last three of them decimals: 1.012,500 becomes
    // 00001012500, with the thousands dot and the comma gone. The escape \'f6 has to arrive as
    // "ö".
    EXPECT_THAT(AnsiToUtf8(OemToAnsi(test::ReadFile(run.Files().exported))),
                testing::ContainsRegex("00001012500m3.*Oberboden lösen.*Mieten lagern.*00000007000m .*25Rohr"));
}

}  // namespace
