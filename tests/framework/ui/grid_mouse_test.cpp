// The record grid worked with the mouse and the clipboard: drops, the context menu, the wheel and tool tips.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cstring>

#include "framework/ui/grid_fixture.h"
#include "support/ui/ui_test.h"

namespace {

TEST_F(GridTest, DroppedCellsLeaveOnlyWhatArrived) {
    Attach();
    ASSERT_TRUE(grid.SetCellText({0, 2}, "1"));
    RecordSource otherSource;
    otherSource.records.resize(3);
    CVunGrid other(kDefinition);
    ASSERT_TRUE(other.Attach(&otherSource));

    // The protected column takes nothing, so nothing leaves.
    EXPECT_FALSE(grid.DropCells(grid, CVunGridRange({0, 0}, {1, 0}), {2, 1}, true));
    EXPECT_STREQ(source.records[0].name, "a");

    // Into another grid: names and notes arrive and leave, the flags stay on both sides.
    EXPECT_TRUE(other.DropCells(grid, CVunGridRange({0, 0}, {1, 2}), {1, 0}, true));
    EXPECT_STREQ(otherSource.records[1].name, "a");
    EXPECT_STREQ(otherSource.records[1].note, "1");
    EXPECT_EQ(otherSource.records[2].flag, 0);
    EXPECT_STREQ(source.records[0].name, "");
    EXPECT_STREQ(source.records[0].note, "");
    EXPECT_EQ(source.records[1].flag, 1);

    // Within one grid, onto an overlapping place: the covered cell keeps what it received.
    EXPECT_TRUE(grid.DropCells(grid, CVunGridRange({2, 0}, {3, 0}), {1, 0}, true));
    EXPECT_STREQ(source.records[1].name, "c");
    EXPECT_STREQ(source.records[2].name, "d");
    EXPECT_STREQ(source.records[3].name, "");
    EXPECT_FALSE(grid.DropCells(grid, CVunGridRange({2, 0}, {3, 0}), {3, 0}, true))
        << "kept inside the grid, on the place they came from";

    // A drop that no grid of ours started is refused.
    QMimeData data;
    data.setData("application/x-vun-grid-internrect", "1 0 1 0 0 0 0 0");
    QDropEvent drop(grid.visualRect(grid.model()->index(3, 0)).center(), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_STREQ(source.records[3].name, "");
}

TEST_F(GridTest, CtrlEnterCopiesAlsoInAnOpenEdit) {
    Attach();
    TypeAt({0, 0}, "neu");
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "neu");
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the edit stays open";
    EXPECT_STREQ(source.records[0].name, "a");
    QTest::keyClick(editor, Qt::Key_Escape);
    grid.SetCurrentCell({1, 0}, false, false);
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "b");
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{1, 0}));
}

TEST_F(GridTest, RecordsPastedIntoAnEmptyGridAreAppended) {
    CVunGrid own(kDefinition);
    ASSERT_TRUE(own.Attach());
    QApplication::clipboard()->setText("x\tX\t1\r\nz\t\t2\r\n");
    own.OnEditPaste();
    ASSERT_EQ(own.GetRecordCount(), 2);
    chain text;
    ASSERT_TRUE(own.GetCellText({1, 0}, GridTextPurpose::Display, text));
    EXPECT_EQ(text, "z");
    ASSERT_TRUE(own.GetCellText({0, 1}, GridTextPurpose::Display, text));
    EXPECT_NE(text, "X") << "the protected flag is not written";
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{1, 0}));
    EXPECT_EQ(host.beeps, 0);
}

// The menu opens where it was asked for; once open, it is closed again.
void ContextMenuAt(QWidget& widget, QPoint at) {
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

TEST_F(GridTest, ARightClickSelectsWhatItHitsOutsideTheSelection) {
    Attach();
    const QRect cell = grid.visualRect(grid.model()->index(2, 2));
    ContextMenuAt(*grid.viewport(), cell.center());
    EXPECT_EQ(grid.GetSelection().start, (CVunGridCell{2, 2}));
    EXPECT_TRUE(grid.GetSelection().IsSingleCell());

    // Inside a selection of several cells the selection stays.
    grid.SetSelection(CVunGridRange({0, 0}, {2, 2}), false);
    ContextMenuAt(*grid.viewport(), grid.visualRect(grid.model()->index(1, 1)).center());
    EXPECT_EQ(grid.GetSelection().end, (CVunGridCell{2, 2}));

    // A row header selects its row; below the rows nothing stays selected.
    QHeaderView& rows = *grid.verticalHeader();
    ContextMenuAt(*rows.viewport(), {rows.width() / 2, rows.sectionViewportPosition(3) + rows.sectionSize(3) / 2});
    ASSERT_TRUE(grid.GetSelection().IsRowSelection());
    EXPECT_EQ(grid.GetSelection().start.row, 3);
    ContextMenuAt(*grid.viewport(), {cell.center().x(), grid.viewport()->height() - 2});
    EXPECT_TRUE(grid.GetSelection().IsEmpty());

    // From the keyboard the menu opens at the bottom right of the selection.
    grid.SetSelection(CVunGridRange({0, 0}, {1, 0}), false);
    QPoint openedAt;
    QTimer::singleShot(0, [&openedAt] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            openedAt = popup->pos();
            popup->close();
        }
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, {}, grid.mapToGlobal(QPoint()));
    QApplication::sendEvent(&grid, &key);
    const QRect selected = grid.visualRect(grid.model()->index(1, 0));
    EXPECT_EQ(openedAt, grid.viewport()->mapToGlobal(selected.bottomRight() - QPoint(1, 1)));
}

TEST_F(GridTest, CtrlWithTheCursorKeys) {
    Attach();
    const struct {
        Qt::Key key;
        CVunGridCell from;
        CVunGridCell to;
    } cases[] = {
        {Qt::Key_Up, {2, 2}, {2, 2}},    {Qt::Key_PageDown, {2, 2}, {2, 2}}, {Qt::Key_Left, {2, 2}, {2, 0}},
        {Qt::Key_Right, {2, 0}, {2, 2}}, {Qt::Key_Home, {2, 2}, {0, 0}},     {Qt::Key_End, {1, 0}, {3, 2}},
    };
    for (const auto& [key, from, to] : cases) {
        grid.SetCurrentCell(from, false, false);
        QTest::keyClick(&grid, key, Qt::ControlModifier);
        EXPECT_EQ(grid.CurrentCell(), to) << QKeySequence(key).toString().toStdString();
        EXPECT_TRUE(grid.GetSelection().IsSingleCell());
    }
}

TEST_F(GridTest, TheWheelScrollsOnlyWithoutShiftOrCtrl) {
    for (int i = 0; i < 60; ++i) {
        source.records.push_back({});
    }
    Attach();
    const auto wheel = [this](Qt::KeyboardModifiers modifiers) {
        const QPointF at(grid.viewport()->rect().center());
        QWheelEvent event(at, grid.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
        return grid.verticalScrollBar()->value();
    };
    EXPECT_EQ(wheel(Qt::ControlModifier), 0);
    EXPECT_EQ(wheel(Qt::ShiftModifier), 0);
    EXPECT_GT(wheel(Qt::NoModifier), 0);
}

TEST_F(GridTest, ADropPutsTheGrabbedCellUnderTheMouse) {
    Attach();
    ASSERT_TRUE(grid.SetCellText({0, 2}, "7"));
    RecordSource otherSource;
    otherSource.records.resize(3);
    CVunGrid other(kDefinition);
    ASSERT_TRUE(other.Attach(&otherSource));
    const auto names = [&] {
        std::string all;
        for (const Record& record : otherSource.records) {
            all += record.name[0] ? record.name : "-";
        }
        return all;
    };

    // Grabbed at the lower of two names and let go on row 1: they land on rows 0 and 1.
    EXPECT_TRUE(other.DropCells(grid, CVunGridRange({1, 0}, {2, 0}), {1, 0}, false, {2, 0}));
    EXPECT_EQ(names(), "bc-");
    // Let go on the last row: kept inside, on rows 1 and 2.
    EXPECT_TRUE(other.DropCells(grid, CVunGridRange({2, 0}, {3, 0}), {2, 0}, false, {2, 0}));
    EXPECT_EQ(names(), "bcd");
    // A whole row grabbed at its note and let go on a note: it starts in the first column.
    EXPECT_TRUE(other.DropCells(grid, CVunGridRange({0, 0}, {0, 2}), {0, 2}, false, {0, 2}));
    EXPECT_EQ(names(), "acd");
    EXPECT_STREQ(otherSource.records[0].note, "7");
    // More rows than the grid has are not taken.
    EXPECT_FALSE(other.DropCells(grid, CVunGridRange({0, 0}, {3, 0}), {0, 0}, false));
    EXPECT_STREQ(source.records[1].name, "b") << "nothing moved";
}

TEST_F(GridTest, AToolTipShowsWhatTheCellDoesNotShow) {
    Attach();
    ASSERT_TRUE(grid.SetCellText({0, 0}, "WWWWW"));
    ASSERT_TRUE(grid.SetCellText({0, 2}, "12"));
    const auto tip = [this](int row, int column) {
        return grid.model()->index(row, column).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(tip(0, 0), "") << "shown in full";
    grid.setColumnWidth(0, 8);
    grid.setColumnWidth(2, 2 * grid.viewport()->width());
    EXPECT_EQ(tip(0, 0), "WWWWW") << "cut off by its column";
    EXPECT_EQ(tip(0, 2), "12") << "partly out of view";
}

TEST_F(GridTest, FitsColumnsToTheWidth) {
    Attach();
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 100);
    grid.setColumnWidth(2, 101);
    grid.FitColumnsToWidth();
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width() - 1);
    EXPECT_GE(grid.columnWidth(2), grid.columnWidth(0));
}

}  // namespace
