// OZ numbering of a scanned tender, with the export driver's checks.
#include <QHeaderView>

#include "export/ui/window_fixture.h"
#include "framework/ui/grid/grid.h"
#include "platform/os/code_page.h"
#include "support/folders.h"

namespace {

using test::Click;

// Drives the OZ numbering dialog over a real tender. The constructor opens the sample and loads a
// format, so each test starts from the same list; WithDialog opens the dialog for a callback that
// works the grid as a user would, and once it has closed the tests look at the text, the modified
// flag and the stored profile.
class OzNumberingTest : public ExportWindowFixture {
protected:
    // Grid column of the position numbers. Column 0 holds the OZ before the first renumbering, 1
    // the title and 3 the error mark.
    static constexpr int kPosition = 2;

    OzNumberingTest() {
        EXPECT_TRUE(Open(test::ReadFile(test::SourcePath("samples/Doppelgarage.txt")), "Doppelgarage.txt"));
        EXPECT_TRUE(Doc().LoadFormatByName("Kavro DBD-Kalk.ansätze"_ansi));
        Doc().Format().SetChanged(false);
    }

    // Runs the command and the step in the dialog once its list is filled.
    void WithDialog(const std::function<void(QDialog&, CVunGrid&)>& step) {
        // Registered before the command runs, because the dialog is handled while Run is still
        // going on. That also keeps the captured reference to step valid. A failed ASSERT leaves
        // just this lambda, so the step is then skipped.
        ui.OnDialog([&](QDialog& dialog) {
            auto* grid = dialog.findChild<CVunGrid*>();
            ASSERT_TRUE(grid);
            test::Show(dialog);
            // Processes events until rows arrive; a step that reads cells straight away would
            // otherwise meet an empty list.
            ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->GetRecordCount() > 0; }));
            step(dialog, *grid);
        });
        Run(Command::NumberOzs);
        EXPECT_TRUE(ui.AllDialogsSeen());
    }
    static chain Cell(const CVunGrid& grid, int row, int column) {
        chain text;
        EXPECT_TRUE(grid.GetCellText({row, column}, GridTextPurpose::Display, text));
        return text;
    }
    static void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&widget, key, modifiers);
    }
    // As the user selects them: the first cell, and Shift with the arrow keys.
    static void Select(CVunGrid& grid, CVunGridCell from, int rowsDown, int columnsRight = 0) {
        grid.setFocus();
        grid.SetCurrentCell(from, false, true);
        // The counts are steps beyond the first cell: {0, 2} with 4 down covers the five rows 0 to
        // 4, and {9, 1} with 1 and 1 covers two by two cells.
        for (int i = 0; i < rowsDown; ++i) {
            Press(grid, Qt::Key_Down, Qt::ShiftModifier);
        }
        for (int i = 0; i < columnsRight; ++i) {
            Press(grid, Qt::Key_Right, Qt::ShiftModifier);
        }
    }
    static void Number(QDialog& dialog, const QString& start, const QString& step) {
        auto& renumber = test::Button(dialog, "Positionen neu nummerieren");
        // Clicked only when off, since a second click would switch it off again. It can be on
        // together with "Titel zuordnen", which stays as the test left it.
        if (!renumber.isChecked()) {
            Click(dialog, "Positionen neu nummerieren");
        }
        test::Type(test::Field(dialog, "Startwert"), start);
        test::Type(test::Field(dialog, "Schrittweite"), step);
        Click(dialog, "Start");
    }
    std::string Profile(std::string_view section, std::string_view key) const {
        return app.GetProfileString(section, key).Str();
    }
};

TEST_F(OzNumberingTest, NumbersEditsAndCancels) {
    const std::string before = Text();
    // Lives outside the callbacks so that the second dialog can be compared with the first.
    std::vector<int> widths;
    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        EXPECT_EQ(dialog.windowTitle(), "Ordnungszahlen-Nummerierung - GAEB90");
        EXPECT_EQ(grid.GetRecordCount(), 17);
        const auto shownWidth = [&grid] {
            return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3);
        };
        // The columns are fitted while events run, so the sum is awaited. One pixel of the
        // viewport stays free: 600 pixels would give 599.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownWidth() == grid.viewport()->width() - 1; }))
            << "the columns fill the grid: " << shownWidth() << " of " << grid.viewport()->width();
        EXPECT_EQ(test::LayoutFaults(dialog), std::vector<std::string>());

        Select(grid, {0, kPosition}, 4);
        Number(dialog, "0", "1");
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(Cell(grid, row, kPosition), std::to_string(row)) << row;
        }
        // Numbering leaves the current cell where the selection ended.
        EXPECT_EQ(grid.CurrentCell().row, 4);

        // Enter and Tab go from "Position" past "Fehler" to the next row.
        grid.SetCurrentCell({5, kPosition}, false, true);
        Press(grid, Qt::Key_Return);
        EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{6, 0}));
        grid.SetCurrentCell({6, kPosition}, false, true);
        // The first key goes to the grid and starts the edit, the next to whatever has the focus
        // by then. The result "77" proves that the first digit is not lost.
        QTest::keyClicks(&grid, "7");
        QTest::keyClicks(QApplication::focusWidget(), "7");
        Press(*QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Cell(grid, 6, kPosition), "77");
        EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{7, 0}));

        // Esc gives the cell back its number.
        const chain kept = Cell(grid, 8, kPosition);
        grid.SetCurrentCell({8, kPosition}, false, true);
        QTest::keyClicks(&grid, "9");
        // Has to end the edit alone: the steps below still need the open dialog.
        Press(*QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(Cell(grid, 8, kPosition), kept);

        // One copied cell fills a selection of two by two.
        grid.SetCurrentCell({2, kPosition}, false, true);
        // This cell holds "2" from the numbering above: start 0 plus two steps of 1.
        Press(grid, Qt::Key_C, Qt::ControlModifier);
        Select(grid, {9, 1}, 1, 1);
        Press(grid, Qt::Key_V, Qt::ControlModifier);
        for (const auto& [row, column] : {std::pair{9, 1}, {9, 2}, {10, 1}, {10, 2}}) {
            EXPECT_EQ(Cell(grid, row, column), "2") << row << ' ' << column;
        }
        // Set after the fit, so the stored widths differ from the fitted ones and the next dialog
        // can only match them by reading them back.
        grid.setColumnWidth(0, 150);
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            widths.push_back(grid.columnWidth(column));
        }
        Click(dialog, "Abbrechen");
    });
    // Cancelling drops the numbers but still stores the column layout.
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Profile("OzNummerierungGridStatus", "GridSpaltenFolge"), " 0 1 2 3 4 5");

    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        EXPECT_EQ(Cell(grid, 0, kPosition), "01") << "nothing was kept";
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(grid.columnWidth(column), widths[column]) << column;
        }
        Click(dialog, "Abbrechen");
    });
}

// The widths fitted to a short list are stored; a long list, with its scroll bar and wider row numbers, still shows
// every column whole.
TEST_F(OzNumberingTest, WidthsFittedToAShortListFitALongOne) {
    const auto shownWidth = [](const CVunGrid& grid) {
        return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3);
    };
    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownWidth(grid) == grid.viewport()->width() - 1; }));
        for (int column = 0; column < 4; ++column) {
            const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GT(grid.columnWidth(column), grid.horizontalHeader()->fontMetrics().horizontalAdvance(title))
                << title.toStdString();
        }
        Click(dialog, "Abbrechen");
    });
    // Without stored widths the second half would test a fresh fit instead of the reuse of old
    // widths.
    ASSERT_FALSE(Profile("OzNummerierungGridStatus", "GridSpaltenBreiten").empty());

    std::string longer;
    // The sample gives 17 rows, so 70 copies come to about 1190, enough for the check on more than
    // 1000.
    for (int copy = 0; copy < 70; ++copy) {
        longer += test::ReadFile(test::SourcePath("samples/Doppelgarage.txt"));
    }
    ASSERT_TRUE(Open(longer, "lang.txt"));
    ASSERT_TRUE(Doc().LoadFormatByName("Kavro DBD-Kalk.ansätze"_ansi));
    Doc().Format().SetChanged(false);
    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        EXPECT_GT(grid.GetRecordCount(), 1000);
        // At most, not exactly: what matters here is that no column is pushed out of view.
        EXPECT_LE(shownWidth(grid), grid.viewport()->width() - 1) << "the column Fehler is cut";
        Click(dialog, "Abbrechen");
    });
}

TEST_F(OzNumberingTest, RefusesWhatIsNotSelected) {
    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        ui.OnMessage("Bitte wählen Sie das oder die zu bearbeitende(n) Element(e) aus!");
        Click(dialog, "Start");

        // A single position cell is refused as well.
        Select(grid, {0, kPosition}, 0);
        ui.OnMessage("Bitte markieren Sie die umzunummerierenden Positionsnummern!");
        Number(dialog, "1", "1");
        // Four rows are marked, but in column 0, which holds no position numbers to change.
        Select(grid, {0, 0}, 3);
        ui.OnMessage("Bitte markieren Sie die umzunummerierenden Positionsnummern!");
        Click(dialog, "Start");

        // Column 0 is still selected, yet the message is about the step: its range is checked
        // before the selection. 0 lies just below the lowest step allowed.
        ui.OnMessage("Schrittweite im Bereich 1 - 999");
        Number(dialog, "1", "0");
        EXPECT_EQ(Cell(grid, 0, kPosition), "01");

        Click(dialog, "Titel zuordnen");
        // These cells would do for renumbering, but with "Titel zuordnen" on as well the selection
        // must include titles.
        Select(grid, {0, kPosition}, 1);
        ui.OnMessage("Bitte markieren Sie die zu ändernden Titel!");
        Number(dialog, "1", "1");
        Click(dialog, "Abbrechen");
    });
}

TEST_F(OzNumberingTest, ClosingWritesTheOzsAndKeepsTheFirstOne) {
    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        // Covers title and position of rows 2 and 3, so one Start serves both tasks: the rows get
        // title "01 01" and the numbers 50 and 50 + 10 = 60.
        Select(grid, {2, 1}, 1, 1);
        Click(dialog, "Titel zuordnen");
        test::Type(test::Field(dialog, "Titel"), "01 01");
        Number(dialog, "50", "10");
        EXPECT_EQ(Cell(grid, 2, 1), "01 01");
        EXPECT_EQ(Cell(grid, 3, kPosition), "60");

        // An OZ wider than the format's OZ columns is flagged, whatever the driver says.
        grid.SetCurrentCell({5, kPosition}, false, true);
        QTest::keyClicks(&grid, "1");
        // Together with the first key this makes 25 digits.
        QTest::keyClicks(QApplication::focusWidget(), "234567890123456789012345");
        Press(*QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Cell(grid, 5, 3), "X");
        // Return has moved on to the next row; the dialog shows the error text for the current
        // row, so the test goes back to row 5.
        grid.SetCurrentCell({5, 0}, false, true);
        EXPECT_THAT(test::ShownText(dialog).toStdString(), testing::HasSubstr("zu lang"));

        // The flagged row makes closing ask first. "Nein" must leave the dialog open, as the
        // second attempt with "Ja" needs it.
        ui.OnMessage("Soll die Verarbeitung trotzdem fortgesetzt werden?", "Nein");
        Click(dialog, "Schließen");
        ASSERT_TRUE(dialog.isVisible());
        ui.OnMessage("Soll die Verarbeitung trotzdem fortgesetzt werden?", "Ja");
        Click(dialog, "Schließen");
    });
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_THAT(Text(), testing::HasSubstr("\n01 01 50       Oberboden"));
    EXPECT_THAT(Text(), testing::HasSubstr("\n01 01 60       Boden"));
    EXPECT_EQ(Profile("OZ-Numerierung", "PosNumStart"), "10") << "the step";
    EXPECT_EQ(Profile("OZ-Numerierung", "PosNumSchrittweite"), "50") << "the start value";
    EXPECT_EQ(Profile("OZ-Numerierung", "Titel"), "01 01");

    WithDialog([&](QDialog& dialog, CVunGrid& grid) {
        // The position column now starts from the full OZ that was written, while column 0 keeps
        // the old one.
        EXPECT_EQ(Cell(grid, 2, kPosition), "01 01 50");
        EXPECT_EQ(Cell(grid, 2, 0), "01 01 0010") << "the OZ before the first renumbering";
        EXPECT_TRUE(test::Button(dialog, "Titel zuordnen").isChecked());
        Click(dialog, "Abbrechen");
    });
}

}  // namespace
