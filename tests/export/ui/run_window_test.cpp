// From F9 to the file: the run window, the OZ dialogs and the export management.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QWheelEvent>

#include "export/ui/window_fixture.h"

namespace {

using ExportWindowTest = ExportWindowFixture;
using test::Click;
using test::Field;
using testing::HasSubstr;

// The drivers take turns in the same window, so each round also starts from whatever the round
// before it left behind.
TEST_F(ExportWindowTest, F9LeadsToACompleteFileAndItsProtocolWithEveryDriver) {
    const struct {
        QString driver;
        QString sheet;
        std::string file;
        // The line break in front of 99 makes it count at the start of a line only; digits inside
        // another record do not match.
        std::string_view end;
    } cases[] = {
        {"GAEB90", "Export GAEB90", "lv.d81", "\r\n99"},
        {"GAEB2000", "Export GAEB2000", "lv.p81", "#end[GAEB]"},
        {"GAEBDAXML", "Export GAEB DA XML", "lv.x81", "</GAEB>"},
    };
    // Nothing is scanned or exported yet. The || inside EXPECT_FALSE demands that both commands
    // are disabled.
    EXPECT_FALSE(IsEnabled(Command::Export) || IsEnabled(Command::ViewProtocol));
    for (const auto& expected : cases) {
        Scan(kTender);
        Choose(Frame(), "exportDriver", expected.driver);
        // The & marks the letter for the keyboard and is part of what text() returns, so the
        // comparison has to include it.
        EXPECT_EQ(Frame().Action(Command::Export).text(), "E&xport (" + expected.driver + ")...");
        // The answers are registered before F9, in the order in which the dialogs come, because
        // these appear while the key is handled or while Reaches runs the event loop.
        ui.OnMessage(expected.sheet);
        ui.OnMessage("2 Positionen, davon 0 Unterpositionen");
        PressF9();
        ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());

        EXPECT_THAT(test::ReadFile(folder / expected.file),
                    AllOf(HasSubstr("Aushub"), HasSubstr("Beton"), HasSubstr(expected.end)));
        // After a complete export the protocol comes up by itself; the export file is shown on
        // command.
        EXPECT_TRUE(ViewerShows(folder / "lv.prt"));
        Run(Command::ViewExportFile);
        EXPECT_TRUE(ViewerShows(folder / expected.file));
        // The viewer script writes its option before the file name. Once ViewerShows has seen the
        // name, the option therefore belongs to the same call and not to the one for the protocol.
        EXPECT_EQ(test::ReadFile(folder / "vunview.option"), expected.driver == "GAEB90" ? "-o" : "-a");
    }
}

TEST_F(ExportWindowTest, TheToolbarBoxShowsOnlyALoadedDriverAndIgnoresTheWheel) {
    // The entry names a library that cannot be loaded, so the driver is listed but choosing it
    // fails.
    exporter.List().File().Write({"DEFEKT", "KavroFehlt.dll", "Defekt"});
    Scan(kTender);
    auto& box = Field<QComboBox>(Frame(), "exportDriver");
    exporter.List().SelectDriver("GAEB90");

    // A delta of -120 is one notch of the wheel, on which a plain QComboBox moves to the next
    // entry. The event goes straight to the box, as if the pointer stood over it.
    QWheelEvent wheel({5, 5}, box.mapToGlobal(QPoint(5, 5)), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);
    EXPECT_EQ(box.currentText(), "GAEB90");

    ui.OnMessage("Fehler beim Laden der Bibliotheksdatei");
    Choose(Frame(), "exportDriver", "DEFEKT");
    // A failed load does not fall back to the driver chosen before: index -1 leaves the box
    // without a choice and Export is disabled. The list itself keeps its entries, with GAEB90
    // still in row 0.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.findText("GAEB90"), 0);
    EXPECT_FALSE(Frame().Action(Command::Export).text().contains("DEFEKT"));
    EXPECT_FALSE(IsEnabled(Command::Export));

    // Choosing a driver that loads is enough to recover; the text need not be scanned again.
    Choose(Frame(), "exportDriver", "GAEB90");
    EXPECT_TRUE(IsEnabled(Command::Export));
}

// The dots of "ÖNORM" stand above the capitals: the box and each row of its list leave room for them.
TEST_F(ExportWindowTest, TheToolbarBoxHasRoomForTheDotsOfAnUmlaut) {
    Scan(kTender);
    // The heights compared below are settled only when the window has been shown and laid out.
    test::Show(Frame());
    auto& box = Field<QComboBox>(Frame(), "exportDriver");
    const int row = box.findText("ÖNORM");
    ASSERT_GE(row, 0);
    const QFontMetrics metrics(box.font());
    // boundingRect measures these very letters with their dots, whereas the height of the font
    // would be the same for any text.
    const int letters = metrics.boundingRect("ÖNORM").height();
    // The rows of the list get their geometry when the list is opened.
    box.showPopup();
    EXPECT_GT(box.view()->visualRect(box.model()->index(row, 0)).height(), letters + 2);
    box.hidePopup();
    // The frame takes its width at the top and again at the bottom, hence twice.
    EXPECT_GT(box.contentsRect().height() - box.style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) * 2, letters + 2);
}

TEST_F(ExportWindowTest, ABadOzIsCorrectedAndTheRunGoesOn) {
    Scan("01           Rohbau\n01.090       Aushub\n01.020       Beton\n01.030       Stahl\n");
    // The format window is opened before the run, so that the test can watch it being locked and
    // released.
    Run(Command::FormatSelect);
    QDialog* format = Modeless("LV-Format");
    ASSERT_TRUE(format);
    ui.OnMessage("Export GAEB90");
    PressF9();
    ASSERT_TRUE(Reaches(State::WaitingForOz));
    QDialog* correction = Modeless("Bitte Ordnungszahl korrigieren");
    ASSERT_TRUE(correction);
    EXPECT_THAT(test::LayoutFaults(*correction), testing::IsEmpty());
    EXPECT_EQ(TextOf(*correction, "Ordnungszahl"), "01.020");
    // The view highlights the line of the OZ that the correction window shows.
    EXPECT_EQ(View().Highlight().startLine, 3);
    // While the run waits, neither another driver nor a second export can be chosen.
    EXPECT_FALSE(Field(Frame(), "exportDriver").isEnabled() || IsEnabled(Command::Export));
    // The lines still to be exported are read by the format as it was.
    EXPECT_FALSE(format->isEnabled());

    // Enter does not delete the lines of the position.
    ui.OnDialog([](QDialog& question) {
        EXPECT_TRUE(test::ShownText(question).contains("Alle Zeilen im Text bis zur"));
        QTest::keyClick(&question, Qt::Key_Return);
    });
    Click(*correction, "Gesamte Position ignorieren");
    // Return took the button that declines, so the run still waits at the same OZ and the text is
    // unchanged.
    EXPECT_EQ(run.GetState(), State::WaitingForOz);
    EXPECT_THAT(Text(), HasSubstr("01.020       Beton"));

    // The fault lies in the OZ before.
    ui.OnMessage("Ordnungszahl auswählen");
    // The window stays the same object when it goes back one OZ. Its height is noted first because
    // it has to shrink when it shows 01.090.
    const int height = correction->height();
    Click(*correction, "Zurück");
    EXPECT_EQ(TextOf(*correction, "Ordnungszahl"), "01.090");
    EXPECT_LT(correction->height(), height);
    // With 01.010 before 01.020 and 01.030 the numbers rise again, so the run can go on to its end
    // without another question about an OZ.
    test::Type(Field(*correction, "Ordnungszahl"), "01.010");
    // Registered before Return, since that key resumes the run and the run then brings up this
    // message.
    ui.OnMessage("3 Positionen");
    QTest::keyClick(&Field(*correction, "Ordnungszahl"), Qt::Key_Return);

    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    EXPECT_TRUE(IsEnabled(Command::Export) && format->isEnabled());
    EXPECT_FALSE(View().Highlight().active);
    // The correction is written into the document as well as into the export file.
    EXPECT_THAT(Text(), HasSubstr("01.010       Aushub"));
    // In the file the corrected OZ has lost its point: 01.010 ends the sequence 2101010. "Stahl"
    // comes from the last position and shows that the run went on behind the corrected one.
    EXPECT_THAT(test::ReadFile(folder / "lv.d81"), AllOf(HasSubstr("\n2101010"), HasSubstr("Stahl")));
}

// The window exports with the stored settings, which allow no letter in an OZ unless the user checks it; a batch run
// exports with the built-in ones, which do.
TEST_F(ExportWindowTest, AnOzWithALetterIsRefusedByTheStoredSettings) {
    Scan("01           Rohbau\n01.00X0      Aushub\n");
    ui.OnMessage("Export GAEB90");
    PressF9();
    ASSERT_TRUE(Reaches(State::WaitingForOz));
    QDialog* correction = Modeless("Bitte Ordnungszahl korrigieren");
    ASSERT_TRUE(correction);
    EXPECT_TRUE(test::ShownText(*correction).contains("unzulässiges Zeichen \"X\" in Ordnungszahl"))
        << test::ShownText(*correction).toStdString();
    // Closing the window without a correction ends the run and leaves no file.
    correction->close();
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_FALSE(exists(folder / "lv.d81"));
}

// Four runs are cancelled in the same window: at the driver's sheet, at the OZ format, at the
// correction of an OZ and while records are sent. Each new run also shows that the one before it
// released everything.
TEST_F(ExportWindowTest, CancellingAnywhereLeavesNoExportFile) {
    // A failed ASSERT_TRUE in here leaves the lambda, not the test, so the later stages still run.
    const auto expectNothingWritten = [this] {
        ASSERT_TRUE(Reaches(State::Idle));
        EXPECT_FALSE(exists(folder / "lv.d81") || run.IsComplete());
        EXPECT_FALSE(Modeless("Export") || Modeless("Bitte Ordnungszahl korrigieren"));
        EXPECT_TRUE(IsEnabled(Command::Export) && Field(Frame(), "exportDriver").isEnabled());
    };
    Scan(kTender);
    ui.OnMessage("Export GAEB90", "Abbrechen");
    PressF9();
    expectNothingWritten();

    ui.OnMessage("Export GAEB90");
    // Cancelling the second sheet has to undo a run whose first sheet was already accepted.
    ui.OnMessage("Ordnungszahlen-Format", "Abbrechen");
    PressF9();
    expectNothingWritten();

    // The numbers fall from 2 to 1, so the run stops for a correction before it asks for the OZ
    // format.
    Scan("2            zwei\n1            eins\n");
    ui.OnMessage("Export GAEB90");
    PressF9();
    ASSERT_TRUE(Reaches(State::WaitingForOz));
    Modeless("Bitte Ordnungszahl korrigieren")->close();
    expectNothingWritten();

    // The text is this long so that the run is still sending records when the test reaches for the
    // progress window.
    std::string large;
    for (int oz = 1; oz <= 50'000; ++oz) {
        large += std::to_string(oz) + "\n             Text\n             5 m\n";
    }
    Scan(large);
    ui.OnMessage("Export GAEB90");
    ui.OnMessage("Ordnungszahlen-Format");
    PressF9();
    ASSERT_TRUE(Reaches(State::SendingRecords));
    QDialog* progress = Modeless("Export");
    ASSERT_TRUE(progress);
    // Waiting for a percentage instead of a time makes the cancelling fall into the sending on
    // fast and slow machines alike.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.Percent() >= 55; }, 60'000));
    // "Nein" must let the run continue, which the state after the click confirms.
    ui.OnMessage("Verarbeitung abbrechen", "Nein");
    Click(*progress, "Abbrechen");
    EXPECT_EQ(run.GetState(), State::SendingRecords);
    ui.OnMessage("Verarbeitung abbrechen", "Ja");
    // Closing the progress window asks the same question as its button does.
    progress->close();
    expectNothingWritten();
    // The protocol is kept although the export file is not, and it tells that the run was
    // cancelled.
    EXPECT_THAT(test::ReadFile(folder / "lv.prt"), HasSubstr("Der Export wurde abgebrochen."));
}

TEST_F(ExportWindowTest, ThePresetOfTheOzFormatBecomesTheMaskOfTheFile) {
    Scan(kTender);
    ui.OnMessage("Export GAEB90");
    // The handler runs while the sheet is open, so a message raised by one of the sheet's own
    // buttons is registered inside it.
    ui.OnDialog([this](QDialog& format) {
        EXPECT_FALSE(Field(format, "preset1").isEnabled());
        EXPECT_FALSE(test::Button(format, "Ausreißer").isEnabled());
        // 12 lies outside 0 to 9: OK answers with a message and the sheet stays open, which is why
        // the field can be filled again.
        test::Type(Field(format, "preset6"), "12");
        ui.OnMessage("Bereich von 0 bis 9");
        Click(format, "OK");
        test::Type(Field(format, "preset6"), "5");
        // The 5 appears as the five P of the mask, although 010 and 020 in the text have three
        // digits.
        EXPECT_TRUE(TextOf(format, "presetMask").startsWith("11PPPPP"));
        Click(format, "OK");
    });
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    EXPECT_THAT(test::ReadFile(folder / "lv.d81"), HasSubstr("11PPPPP"));
}

TEST_F(ExportWindowTest, AnOutlierLeadsBackToItsCorrection) {
    // 40000 after 1, 2 and 3 is in rising order, so the run does not stop for it by itself; it is
    // found as an outlier in the format sheet.
    Scan("1            a\n2            b\n3            c\n40000        d\n");
    ui.OnMessage("Export GAEB90");
    ui.OnDialog([this](QDialog& format) {
        ui.OnMessage("Ausreißer in den Ordnungszahlen", "Gehe zu OZ");
        Click(format, "Ausreißer");
    });
    PressF9();
    ASSERT_TRUE(Reaches(State::WaitingForOz));
    QDialog& correction = *Modeless("Bitte Ordnungszahl korrigieren");
    EXPECT_EQ(TextOf(correction, "Ordnungszahl"), "40000");
    // "Ja" deletes the lines of 40000, which leaves three of the four positions for the export.
    ui.OnMessage("werden gelöscht", "Ja");
    ui.OnMessage("3 Positionen");
    Click(correction, "Gesamte Position ignorieren");
    EXPECT_TRUE(Reaches(State::Idle) && run.IsComplete());
}

TEST_F(ExportWindowTest, TheLvCheckSuspendsTheRunAndEndsOrResumesIt) {
    // The added position has no quantity, unlike the two of kTender, and this is what the check
    // finds.
    Scan(std::string(kTender) + "01.030       ohne Menge\n");
    const auto suspend = [this] {
        ui.OnMessage("Export GAEB90");
        ui.OnDialog([this](QDialog& format) {
            ui.OnMessage("Unstimmigkeiten im LV", "Anzeigen");
            Click(format, "Korrigieren");
        });
        PressF9();
        // The state is awaited first and the text of the window after it. The && keeps Modeless
        // from being dereferenced before the run is suspended.
        return Reaches(State::Suspended) && QTest::qWaitFor([this] {
                   return TextOf(*Modeless("Unstimmigkeit in Position"), "Ordnungszahl") == "01.030";
               });
    };
    ASSERT_TRUE(suspend());
    // A suspended run blocks a second export, the management of the drivers and the closing of the
    // main window.
    EXPECT_FALSE(IsEnabled(Command::Export) || IsEnabled(Command::ExportManagement) || Frame().MayClose());
    Modeless("Unstimmigkeit in Position")->close();
    EXPECT_TRUE(Reaches(State::Idle) && Frame().MayClose());
    EXPECT_FALSE(exists(folder / "lv.d81"));

    ASSERT_TRUE(suspend());
    // Behind the last finding the window asks whether to export. "Ja" resumes the suspended run,
    // which goes on to the OZ format without showing the driver's sheet again.
    ui.OnMessage("Export", "Ja");
    ui.OnMessage("Ordnungszahlen-Format");
    Click(*Modeless("Unstimmigkeit in Position"), "nächste Pos.");
    EXPECT_TRUE(Reaches(State::Idle) && run.IsComplete());
}

TEST_F(ExportWindowTest, WithoutOzColumnsF9LeadsToTheFormats) {
    // Open sets no columns, unlike Scan, so the run has no place to look for an OZ.
    Open(kTender);
    ui.OnMessage("noch kein Format ausgewählt");
    PressF9();
    EXPECT_TRUE(Modeless("LV-Format"));
}

TEST_F(ExportWindowTest, TheManagementChoosesAndRemovesDriversAndTheToolbarFollows) {
    ui.OnDialog([this](QDialog& management) {
        auto& list = Field<QListWidget>(management, "Installierte Export-Treiber");
        // The list shows "GAEB 2000" with a blank, while the toolbar box uses the name "GAEB2000".
        list.setCurrentItem(list.findItems("GAEB 2000", Qt::MatchExactly).at(0));
        Click(management, "Als Standard-Export");
        EXPECT_EQ(Field<QLabel>(management, "defaultDriver").text(), "GAEB 2000");

        list.setCurrentItem(list.findItems("GAEB 90", Qt::MatchExactly).at(0));
        ui.OnMessage("\"GAEB 90\" wirklich", "Ja");
        // Removing asks twice: "Ja" takes the driver off the list, "Nein" keeps its files.
        ui.OnMessage("zugehörigen Dateien", "Nein");
        Click(management, "Entfernen");

        ui.OnMessage("Treiber installieren");
        ui.OnMessage("VUN-BOF.INF");
        // Cancelling at this point ends the installation, so it adds no driver.
        ui.OnMessage("Treiber installieren", "Abbrechen");
        Click(management, "Installieren");
        Click(management, "Schliessen");
    });
    Run(Command::ExportManagement);
    const auto& box = Field<QComboBox>(Frame(), "exportDriver");
    // The box follows the management at once: it shows the new default driver and no longer offers
    // the removed one.
    EXPECT_EQ(box.currentText(), "GAEB2000");
    EXPECT_EQ(box.findText("GAEB90"), -1);
}

}  // namespace
