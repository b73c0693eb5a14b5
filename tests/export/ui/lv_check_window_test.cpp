// The LV check, from its command and from "Korrigieren".
#include <QListWidget>

#include "export/ui/window_fixture.h"

namespace {

using test::Click;

// Runs the LV check in the real window, once on its own after a complete export and once out of a
// suspended one. Both tests damage or mend the tender by deleting lines and then follow the
// finding dialog from position to position. WaitForFinding waits for the highlight in the view
// before it takes the dialog, because the check shows its finding only after the events have been
// handled. Line numbers after DeleteLine count in the shortened text.
class LvCheckWindowTest : public ExportWindowFixture {
protected:
    QDialog& WaitForFinding() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return View().Highlight().active; }));
        return OpenDialog("Unstimmigkeit in Position");
    }

    void DeleteLine(int line) {
        View().SetCaret(1, line);
        Run(Command::DeleteLine);
    }
};

TEST_F(LvCheckWindowTest, FindsADeletedQuantity) {
    Scan(std::string(kTender) + "01.030       Stahl\n             9 m\n");
    ui.OnMessage("Bitte starten Sie zuerst den Export!");
    // Before an export there are no positions to walk, so the command only gives the message.
    Run(Command::CheckLv);

    ui.OnMessage("Export GAEB90");
    ui.OnMessage("Ordnungszahlen-Format");
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());

    // The units are checked with the quantities. Where nothing is found, only the end is told.
    ui.OnDialog([](QDialog& start) {
        QAbstractButton& units = test::Button(start, "Einheiten");
        EXPECT_FALSE(units.isEnabled());
        // Two clicks show that the units follow the quantities both ways, and leave the boxes as
        // they were.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(units.isChecked(), test::Button(start, "Mengen").isChecked());
            Click(start, "Mengen");
        }
        Click(start, "Starten");
    });
    ui.OnDialog([this](QDialog& end) {
        EXPECT_TRUE(end.findChildren<QDialog*>().isEmpty());
        for (const QDialog* dialog : Frame().findChildren<QDialog*>()) {
            EXPECT_FALSE(dialog->isVisible() && dialog->windowTitle() == "Unstimmigkeit in Position");
        }
        Click(end, "OK");
    });
    Run(Command::CheckLv);

    DeleteLine(5);

    Doc().Format().SetChanged(false);
    ui.OnDialog([this](QDialog& start) {
        // "Mengen" was the only element chosen. Without it the sheet refuses to start and stays
        // open, so the box is set again for the second try.
        Click(start, "Mengen");
        ui.OnMessage("mindestens ein zu prüfendes Element");
        Click(start, "Starten");
        Click(start, "Mengen");
        Click(start, "Starten");
    });
    Run(Command::CheckLv);
    QDialog& dialog = WaitForFinding();
    EXPECT_EQ(TextOf(dialog, "Ordnungszahl"), "01.020");
    EXPECT_EQ(dialog.findChild<QListWidget*>()->currentItem()->text(), "Keine Menge/Einheit in Position gefunden!");
    EXPECT_EQ(View().Highlight().startLine, 4);

    // The quantity of the last position stands in the last line.
    ui.OnMessage("Das Ende des Leistungsverzeichnisses wurde erreicht!");
    Click(dialog, "nächste Pos.");
    // At the end both the dialog and the highlight have to go.
    EXPECT_FALSE(dialog.isVisible() || View().Highlight().active);
}

TEST_F(LvCheckWindowTest, ASuspendedExportGoesOnAfterTheCorrections) {
    Scan(std::string(kTender) + "             8 m\n01.030       ohne Menge\n01.040       ohne Menge\n");
    Doc().Format().SetChanged(false);
    ui.OnMessage("Export GAEB90");
    ui.OnDialog([this](QDialog& format) {
        ui.OnDialog([](QDialog& tallies) {
            EXPECT_EQ(TextOf(tallies, "Menge"), "3");
            Click(tallies, "Anzeigen");
        });
        Click(format, "Korrigieren");
    });
    PressF9();
    QDialog& dialog = WaitForFinding();
    EXPECT_EQ(TextOf(dialog, "Ordnungszahl"), "01.020");

    DeleteLine(5);
    Click(dialog, "Wiederholen");
    EXPECT_EQ(TextOf(dialog, "Ordnungszahl"), "01.030");

    // 01.040 has the same finding as 01.030. Once that is hidden, the next step already reaches
    // the end and offers the export.
    Click(dialog, "diese Unstimmigkeit nicht mehr anzeigen");
    ui.OnMessage("Soll der Export gestartet werden?", "Ja");
    ui.OnMessage("Ordnungszahlen-Format");
    Click(dialog, "nächste Pos.");
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    // The 8 m, written with three decimals, show that the resumed run read the corrected text and
    // not the one it was suspended with.
    EXPECT_THAT(test::ReadFile(folder / "lv.d81"), testing::HasSubstr("00000008000m"));
}

}  // namespace
