// A printed LV, turned into text by pdftotext -layout, scanned as the README teaches and compared with its GAEB file.
#include "export/ui/window_fixture.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using PrintedTender = ExportWindowFixture;
using test::Click;

TEST_F(PrintedTender, ScannedAsTheReadmeTeachesItHasTheTextsAndQuantitiesOfItsGaebFile) {
    const std::filesystem::path print = test::SourcePath("../shared/prints/texterstellung.txt");
    if (!exists(print)) {
        GTEST_SKIP() << KAVRO_REFERENCE_DATA_ABSENT "../shared/prints";
    }
    Frame().resize(1000, 1000);
    ASSERT_TRUE(Open(test::ReadFile(print)));
    // The cover letter, the notes and a short text that lost its indent begin in the OZ columns.
    Mark(Command::MarkHinweistext, {1, 97}, 1, 37);
    for (const auto& [first, last] : {std::pair{173, 175}, {269, 277}, {304, 307}, {365, 370}, {390, 395}}) {
        Run(Command::MarkKurztext);  // choosing the marker that is chosen would put it away
        Mark(Command::MarkHinweistext, {1, 97}, first, last);
    }
    Mark(Command::MarkKurztext, {1, 13}, 386);
    Mark(Command::MarkOz, {1, 10}, 46);
    Mark(Command::MarkMenge, {16, 32}, 88);
    Mark(Command::MarkPosText, {10, 80}, 48);
    // The text begins in the last column of the longest OZ.
    test::Show(Frame());
    QTest::keyClick(&View(), Qt::Key_F7);
    QDialog& format = OpenDialog("LV-Format");
    ui.OnDialog([](QDialog& options) {
        Click(options, "Ordnungszahlen stehen nicht frei.");
        test::Type(test::Field(options, "Sie beginnen stets vor der Spalte:"), "2");
        Click(options, "OK");
    });
    Click(format, "Optionen...");
    Click(format, "Anwenden");

    ASSERT_TRUE(exporter.SelectDriver("GAEBDAXML"));
    ui.OnDialog([this](QDialog& sheet) {
        Click(sheet, "OK");
        ui.OnMessage("18 Positionen, davon 0 Unterpositionen");
    });
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());

    SKIP_WITHOUT_REFERENCE_DATA();
    // The print numbers the position that the file has as 2.1.30 "02.01.0040"; all else agrees.
    const test::ProcessResult compared =
        test::RunLvCheck({"compare", test::ReferenceSample("texterstellung.x81"), run.Files().exported});
    EXPECT_EQ(compared.output,
              "ordinal numbers: 18 -> 18 positions, lost ['2.1.30'], new ['2.1.40']\n18 positions, 1 differences\n");
}

}  // namespace
