// Short-text generation from the Markieren menu, with the GAEB 90 driver choosing the short texts.
#include <QCheckBox>

#include "export/ui/window_fixture.h"
#include "framework/ui/controls/edit_int.h"

namespace {

using test::Click;

// A test scans a text, runs Export so that the driver has chosen its short texts, then calls
// Generate and reads the result back with Marked. Generate without a completed export ends in a
// message instead of marks.
class ShortTextTest : public ExportWindowFixture {
protected:
    void Export() {
        ui.OnMessage("Export GAEB90");
        ui.OnMessage("Ordnungszahlen-Format");
        PressF9();
        ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    }

    // Runs the command with the sheet's values.
    void Generate(int maxLines, bool replace) {
        // The values are captured by copy, so the handler does not depend on the parameters.
        ui.OnDialog([=](QDialog& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "Kurztext erzeugen");
            test::Field<CVunEditInt>(sheet, "Max.").SetInt(maxLines);
            // The cast to a reference throws if the button is not a check box, so a changed sheet
            // fails here and not at setChecked.
            auto& box = dynamic_cast<QCheckBox&>(test::Button(sheet, "manuell erzeugten Kurztext ersetzen"));
            box.setChecked(replace);
            Click(sheet, "OK");
        });
        Run(Command::GenerateShortText);
        // Without this check a command that opens no sheet would go unnoticed.
        ASSERT_TRUE(ui.AllDialogsSeen());
    }

    // The line's text with a dot for every character that does not carry the code.
    std::string Marked(int number, ScanMarkCode code) const {
        const ScanLineRecord& line = *Doc().GetLine(number);
        std::string text(line.Text());
        // Columns count from 1 and characters from 0, hence the - 1 below.
        for (int column = 1; column <= std::ssize(text); ++column) {
            if (line.GetMark(column) != code) {
                text[column - 1] = '.';
            }
        }
        return text;
    }
};

TEST_F(ShortTextTest, NeedsAnExportFirst) {
    Scan(kTender);
    // The sheet comes up and can be confirmed even without an export; the refusal follows after
    // OK.
    ui.OnDialog([](QDialog& sheet) { Click(sheet, "OK"); });
    ui.OnMessage("Bitte starten Sie zuerst den Export!");
    Run(Command::GenerateShortText);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ShortTextTest, MarksWhatTheDriverTakesAndLeavesSingleCharacters) {
    Scan(
        "01           Rohbau\n01.010       Aushub\n             5 m\n01.020       X\n             7 m\n"
        "01.030       Zwei Zeilen\n             der Text\n             2 m\n");
    // The driver offers two lines of a position as its short text; it reads them as they stand.
    ASSERT_TRUE(exporter.SelectDriver("GAEB2000"));
    ASSERT_TRUE(app.WriteProfileInt("GAEB90", "MaxLinesKurzText", 2));
    // The driver is selected anew after its setting was written, so that the 2 applies to the
    // export below.
    ASSERT_TRUE(exporter.SelectDriver("GAEB90"));
    Export();
    // The export by itself puts no marks into the document.
    EXPECT_FALSE(Doc().IsModified());

    Generate(1, false);
    // The 13 dots are the columns of the OZ and the gap; "Aushub" begins in column 14.
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextGenerated), ".............Aushub");
    EXPECT_EQ(Marked(4, ScanMarkCode::KurztextGenerated), "..............") << "a single character";
    EXPECT_EQ(Marked(6, ScanMarkCode::KurztextGenerated), ".............Zwei Zeilen");
    EXPECT_EQ(Marked(7, ScanMarkCode::KurztextGenerated), ".....................") << "one line a position";
    EXPECT_TRUE(Doc().IsModified());
    // The number of lines chosen in the sheet is stored in the profile.
    EXPECT_EQ(app.GetProfileInt("Kurztext", "ZeilenInPosition", 0), 1);

    // With two lines a position, the second line of 01.030 is marked as well.
    Generate(2, false);
    EXPECT_EQ(Marked(7, ScanMarkCode::KurztextGenerated), ".............der Text");

    // A limit of 0 sets no marks but still clears the generated ones, which makes it a way to
    // remove them.
    Generate(0, false);
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextGenerated), "...................") << "the earlier marks went";
}

TEST_F(ShortTextTest, ReplacesTheUsersShortTextOnlyWhenAsked) {
    Scan(kTender);
    Export();
    // The line is a copy, so the marks reach the document only with PutLine.
    ScanLineRecord line = *Doc().GetLine(2);
    // Columns 14 to 16 hold "Aus", the first half of "Aushub".
    SetLineMarks(line.marks, 14, 16, ScanMarkCode::KurztextByUser);
    ASSERT_TRUE(Doc().PutLine(line));

    // Without replacing, the user's marks stay and the generated ones fill up the rest of the
    // word.
    Generate(1, false);
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextByUser), ".............Aus...");
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextGenerated), "................hub");

    // With replacing, the whole word carries the generated code and nothing of the user's is left.
    Generate(1, true);
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextByUser), "...................");
    EXPECT_EQ(Marked(2, ScanMarkCode::KurztextGenerated), ".............Aushub");
}

TEST_F(ShortTextTest, RemovingMarksOfADocumentWithoutThemChangesNothing) {
    Scan(kTender);
    // Even a confirmed removal must not set the modified flag when there is no mark to remove.
    ui.OnMessage("Kurztextmarkierungen im LV entfernen", "Ja");
    Run(Command::RemoveShortTextMarks);
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
