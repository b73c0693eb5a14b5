// Marking with the mouse in the real window, and the colour dialog.
#include <gmock/gmock.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/process.h"
#include "support/ui/started_window.h"
#include "workbench/markers/color_table.h"

namespace {

using testing::HasSubstr;

// Each test starts with the sample document open in a window of fixed size. The fixture holds the
// window as a member, so its methods are reached through w.
class Marking : public testing::Test {
protected:
    void SetUp() override {
        w.Frame().resize(1000, 600);
        ASSERT_TRUE(w.Open(test::ReadFile(test::SourcePath("samples/Kindertagesstätte.txt"))));
    }

    QWidget* Grid() const { return w.View().viewport(); }

    // Puts the line in the fifth visible row and presses there. MoveTo and Release do not scroll,
    // so a drag has to stay near the line that was pressed.
    void Press(int column, int line) {
        w.View().ScrollTo(1, line - 4);
        QTest::mousePress(Grid(), Qt::LeftButton, {}, w.PointAt(column, line));
    }
    void MoveTo(int column, int line) { QTest::mouseMove(Grid(), w.PointAt(column, line)); }
    void Release(int column, int line) { QTest::mouseRelease(Grid(), Qt::LeftButton, {}, w.PointAt(column, line)); }

    // Of the cell's background as it is painted.
    QString ColorAt(int column, int line) const {
        // Scrolls the view if need be, so a call may move what is visible. The pixel lies near the
        // upper left corner of the cell, clear of most strokes: with a line height of 16 it is 7
        // pixels above the point PointAt gives.
        w.View().MakeVisible(w.View().PositionAt(column, line));
        const QPoint top = w.PointAt(column, line) + QPoint(2, 1 - w.View().Geometry().lineHeight / 2);
        return Grid()->grab(QRect(top, QSize(1, 1))).toImage().pixelColor(0, 0).name();
    }

    test::StartedWindow w;
};

TEST_F(Marking, FiveDragsColourTheSampleAndTheirFormatExportsEveryPosition) {
    w.Mark(Command::MarkOz, {1, 10}, 18);
    EXPECT_EQ(w.Status(), "OZ-Trenner: '.'");
    w.Mark(Command::MarkMenge, {36, 50}, 23);
    w.Mark(Command::MarkPosText, {13, 63}, 19);
    w.Mark(Command::MarkPreise, {56, 78}, 23);
    // The drag covers seven lines, 53 to 59, which the status line divides into 5 Kopfzeilen and 2
    // Fußzeilen.
    w.Mark(Command::MarkKopfFuss, {1, 5}, 53, 59);
    EXPECT_EQ(w.Status(), "Kopfzeilen: 5 Fußzeilen: 2");
    w.Run(Command::MarkKopfFuss);

    EXPECT_EQ(ColorAt(3, 151), "#00ffff");
    EXPECT_EQ(ColorAt(14, 152), "#ffff00");
    EXPECT_EQ(ColorAt(40, 155), "#008000");
    EXPECT_EQ(ColorAt(46, 155), "#00ff00");
    EXPECT_EQ(ColorAt(63, 155), "#a6caf0");
    EXPECT_EQ(ColorAt(2, 162), "#808080");
    EXPECT_EQ(ColorAt(2, 2), "#808080");

    w.ui.OnDialog([](QDialog& dialog) {
        // The export below asks for the format by this same name.
        test::Type(*dialog.findChild<QLineEdit*>(), "Birkenau");
        test::Click(dialog, "OK");
    });
    w.Run(Command::FormatSaveAs);

    // The export runs in another process on a copy of the sample, so all it can know of the marks
    // is the format that was saved.
    const auto input = test::WriteFile(w.folder / "copy.txt", test::ReadFile(w.Doc().GetPathName()));
    const auto output = w.folder / "copy.d83";
    const test::ProcessResult run = test::RunKavro({"-b", "-i", input, "-o", output, "-O", "GAEB90", "-F", "Birkenau"});
    ASSERT_EQ(run.status, 0);

    // The export is in the OEM code page, while the literals here are UTF-8. Without the
    // conversion m² would not match.
    const std::string file = AnsiToUtf8(OemToAnsi(test::ReadFile(output)));
    // OZ, quantity with unit, then unit price and total. Quantity and unit price have three
    // decimals, the total two: in 1120, 85.000 m at 12.400 give 1054.00. The first row has blanks
    // for its unit price, and rows with one number have no total.
    const char* const positions[][3] = {{"1110", "00000001000psch", "            000000285000"},
                                        {"1120", "00000085000m ", "00000012400 000000105400"},
                                        {"1130", "00000004000St", "00000068000 000000027200"},
                                        {"1210", "00000140000m²", "00000009600 000000134400"},
                                        {"1220", "00000112500m³", "00000011800 000000132750"},
                                        {"1230", "00000186000m³", "00000034500 000000641700"},
                                        {"1240", "00000006000m³", "00000096000"},
                                        {"1250", "00001040000m²", "00000001450 000000150800"},
                                        {"1310", "00000410000m²", "00000016900 000000692900"},
                                        {"1320", "00000164000m ", "00000031200 000000511680"},
                                        {"1330", "00000385000m²", "00000042700 000001643950"},
                                        {"1340", "00000385000m²", "00000068300"},
                                        {"1350", "00000003000St", "00000345000 000000103500"},
                                        {"2110", "00000038400t ", "00000041000 000000157440"},
                                        {"2120", "00000072000m²", "00000027500 000000198000"},
                                        {"2130", "00000072000m²", "00000024800"},
                                        {"2210", "00000005000St", "00000612000 000000306000"},
                                        {"2220", "00000520000m²", "00000006350 000000330200"}};
    for (const auto& [oz, quantity, prices] : positions) {
        // The line break in front ties the match to the start of a record, so the digits cannot be
        // found inside another one.
        EXPECT_THAT(file, HasSubstr(std::string("\n21") + oz + "     NNN         " + quantity));
        EXPECT_THAT(file, HasSubstr(std::string("\n23") + oz + "      " + prices));
    }
    EXPECT_THAT(file, HasSubstr("Stamm mit Bohlen und Polsterung gegen Beschädigung "));
    EXPECT_THAT(file, testing::Not(testing::AnyOf(HasSubstr("Bauamt"), HasSubstr("Vergabenummer"))));
}

TEST_F(Marking, EscapeAndTheRightButtonCancelADrag) {
    w.Run(Command::MarkOz);
    for (const bool byKey : {true, false}) {
        Press(1, 18);
        MoveTo(10, 18);
        // The cell is black while the drag is going on and must be white again after the cancel,
        // even though the left button is released later over the same cell.
        EXPECT_EQ(ColorAt(9, 18), "#000000");
        byKey ? QTest::keyClick(&w.View(), Qt::Key_Escape) : QTest::mouseClick(Grid(), Qt::RightButton);
        Release(10, 18);
        EXPECT_EQ(ColorAt(9, 18), "#ffffff");
    }
    EXPECT_FALSE(w.Doc().Format().IsModified());
}

TEST_F(Marking, AMarkedTextArrivesInItsEntryDialog) {
    // Answers the entry dialog that opens when the button is released at the end of the drag.
    w.ui.OnMessage("Texte ignorieren", "Übernehmen");
    w.Mark(Command::MarkTextIgnore, {73, 78}, 72);
    EXPECT_EQ(ColorAt(74, 141), "#808080");
}

TEST_F(Marking, ChosenColoursShowAtOnceAndAreKept) {
    w.Mark(Command::MarkPosText, {13, 63}, 19);
    // "Hintergrund" opens the colour chooser from within this dialog, so the handler for the
    // chooser, registered next, has to be in place before the command runs.
    w.ui.OnDialog([](QDialog& dialog) {
        auto& list = *dialog.findChild<QTreeWidget*>();
        // The list can be used once custom colours are switched on, so that click has to come
        // before a row is chosen.
        EXPECT_FALSE(list.isEnabled());
        test::Click(dialog, "Benutzerdefinierte Farben verwenden");
        list.setCurrentItem(list.findItems("Positionstexte", Qt::MatchExactly).at(0));
        test::Click(dialog, "Hintergrund");
        test::Click(dialog, "OK");
    });
    w.ui.OnDialog([](QDialog& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(QColor("#ffeecc"));
        dialog.accept();
    });
    w.Run(Command::Colors);
    EXPECT_EQ(ColorAt(15, 20), "#ffeecc");

    w.ui.OnDialog([](QDialog& dialog) {
        // Going back to the default colours is a change like any other and is dropped with
        // "Abbrechen", on the screen as well as in the ini.
        test::Click(dialog, "Default-Farben");
        test::Click(dialog, "Abbrechen");
    });
    w.Run(Command::Colors);
    EXPECT_EQ(ColorAt(15, 20), "#ffeecc");
    EXPECT_EQ(ScanColorTable(os::IniFile(w.app.GetUserIni())).GetBackColor(ScanMarkCode::PosText),
              (ScanColor{0xFF, 0xEE, 0xCC}));
}

// Marked and listed ignored texts share a key of the profile, and so one row of the list.
TEST_F(Marking, IgnoredTextsHaveOneRowForBothTheirGroups) {
    w.ui.OnDialog([](QDialog& dialog) {
        auto& list = *dialog.findChild<QTreeWidget*>();
        test::Click(dialog, "Benutzerdefinierte Farben verwenden");
        const QList<QTreeWidgetItem*> rows = list.findItems("Ignorierte Texte", Qt::MatchExactly);
        // Ends the handler when the row is missing or doubled, so that at(0) below has a row to
        // return.
        ASSERT_EQ(rows.size(), 1);
        list.setCurrentItem(rows.at(0));
        test::Click(dialog, "Hintergrund");
        test::Click(dialog, "OK");
    });
    w.ui.OnDialog([](QDialog& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(QColor("#112233"));
        dialog.accept();
    });
    w.Run(Command::Colors);
    const ScanColorTable stored(os::IniFile(w.app.GetUserIni()));
    // One choice in the dialog must reach both codes when the colours are read back from the ini.
    for (const ScanMarkCode code : {ScanMarkCode::TextIgnore, ScanMarkCode::TextIgnoreBuiltIn}) {
        EXPECT_EQ(stored.GetBackColor(code), (ScanColor{0x11, 0x22, 0x33}));
    }
}

TEST_F(Marking, EachMarkerHasAPenInTheColoursOfItsMark) {
    const struct {
        Command marker;
        const char* body;  // the mark's background colour
        const char* band;  // its text colour, where that is not black
    } pens[] = {
        {Command::MarkOz, "#00ffff", "#ffffff"},
        {Command::MarkKurztext, "#800000", "#ffff00"},
        {Command::MarkHinweistext, "#800000", "#ffffff"},
    };
    for (const auto& [marker, body, band] : pens) {
        w.Run(marker);
        const QImage pen = Grid()->cursor().pixmap().toImage();
        // Takes points in logical pixels. pixelColor counts the pixels of the image, so on a
        // screen with a scale of 2 the point (18, 13) is read at (36, 26).
        const auto at = [&pen](int x, int y) { return pen.pixelColor(QPoint(x, y) * pen.devicePixelRatio()); };
        EXPECT_EQ(at(18, 13).name(), body);
        EXPECT_EQ(at(11, 21).name(), band);
        // The corner opposite the pen is transparent, so the cursor does not hide the text around
        // it. The hot spot is at the lower left.
        EXPECT_EQ(at(30, 30).alpha(), 0);
        EXPECT_EQ(Grid()->cursor().hotSpot(), QPoint(2, 30));
    }
}

// Kopf/Fuß and Ignorieren share their grey, Kurztext and Hinweis their red; the toolbar may show no labels.
TEST_F(Marking, NoTwoPensOfTheToolbarLookAlike) {
    const Command markers[] = {Command::MarkOz,         Command::MarkMenge,    Command::MarkPosText,
                               Command::MarkPreise,     Command::MarkKopfFuss, Command::MarkPosArt,
                               Command::MarkTextIgnore, Command::MarkKurztext, Command::MarkHinweistext};
    std::vector<QImage> pens;
    for (const Command marker : markers) {
        // Taken from the icons of the actions at one common size, since images of different sizes
        // would differ whatever they show.
        pens.push_back(w.Frame().Action(marker).icon().pixmap(32).toImage());
    }
    for (std::size_t i = 0; i < pens.size(); ++i) {
        // Starts behind i, so each pair is compared once: 36 comparisons for the nine pens.
        for (std::size_t j = i + 1; j < pens.size(); ++j) {
            EXPECT_NE(pens[i], pens[j]) << i << ' ' << j;
        }
    }
}

}  // namespace

// The first column of a range is also its left edge, so a drag over the marked OZ again moves that edge.
TEST_F(Marking, AnEdgeDraggedOntoTheOtherKeepsTheRangeAndItsMarks) {
    w.Mark(Command::MarkOz, {1, 10}, 18);
    // Marking has changed the format. The flag is reset so that the check at the end speaks of the
    // drags alone.
    w.Doc().Format().SetModified(false);
    for (const int line : {18, 25}) {
        // Column 1 is the left edge of the range from 1 to 10, and moving it to 11 would take it
        // past the right edge. Such a drag is dropped, in the line first marked as well as in
        // another.
        Press(1, line);
        MoveTo(11, line);
        Release(11, line);
        EXPECT_EQ(w.Status(), "OZ-Trenner: '.'");
        EXPECT_EQ(ColorAt(3, 18), "#00ffff");
    }
    EXPECT_EQ(w.Doc().Format().Record().ozFirst, 1);
    EXPECT_EQ(w.Doc().Format().Record().ozLast, 10);
    EXPECT_FALSE(w.Doc().Format().IsModified());

    // A move to 3 stays within the range, so the left edge follows. This shows that the drags
    // above had really taken hold of the edge.
    Press(1, 18);
    MoveTo(3, 18);
    Release(3, 18);
    EXPECT_EQ(w.Doc().Format().Record().ozFirst, 3);
}
