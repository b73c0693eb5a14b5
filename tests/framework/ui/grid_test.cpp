// The record grid, worked from the keyboard: typing, records and the source.
#include <QApplication>
#include <QClipboard>
#include <cstring>

#include "framework/ui/grid_fixture.h"
#include "support/ui/ui_test.h"

namespace {

// The corners may be given in any order. From {5, 3} and {2, 1} the range takes {2, 1} as its
// start, yet AnchorCorner still answers {5, 3}, the corner given first. The text form begins with
// the ordered corners, 2 1 and 5 3. A negative row in one corner is enough to make the range
// empty.
TEST(GridRangeTest, TextFormsAndNormalising) {
    const CVunGridRange upward({5, 3}, {2, 1});
    EXPECT_EQ(upward.start, (CVunGridCell{2, 1}));
    EXPECT_EQ(upward.AnchorCorner(), (CVunGridCell{5, 3}));
    EXPECT_EQ(upward.ToText(), "2 1 5 3 0 0 1 1");
    EXPECT_TRUE(CVunGridRange({-1, 0}, {2, 2}).IsEmpty());

    // Blanks before and between the two numbers are accepted; a missing number or a character left
    // over after the second is not.
    for (const auto& [text, parses] :
         {std::pair{"1 2", true}, {" 1  2 ", true}, {"1", false}, {"1 x", false}, {"", false}, {"1 2x", false}}) {
        // Starting from {7, 7} shows that a refused text leaves the cell as it was, with not even
        // the valid first number of "1 x" taken over.
        CVunGridCell cell{7, 7};
        EXPECT_EQ(cell.FromText(text), parses) << text;
        EXPECT_EQ(cell, (parses ? CVunGridCell{1, 2} : CVunGridCell{7, 7})) << text;
    }
    CVunGridRange range;
    // Seven numbers are one short of the eight that ToText writes, so nothing is taken over and
    // the range stays empty.
    EXPECT_FALSE(range.FromText("2 0 3 6 1 0 0"));
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_TRUE(range.FromText(CVunGridRange({2, 0}, {3, 6}).ToText()));
    // Both end rows belong to the range, so rows 2 to 3 count as 2.
    EXPECT_EQ(range.GetRowCount(), 2);
}

// The field functions work on the raw bytes of a record, so a write must end within its own field.
// A text that is too long is refused as a whole and not cut: after "abcdef" the field still reads
// "abcde".
TEST(GridFieldTest, FieldsAreNeverOverrun) {
    Record record{};
    // Ten bytes are the nine letters and the closing zero, which EXPECT_STREQ needs at the end.
    std::memcpy(record.note, "untouched", 10);
    const std::span bytes(reinterpret_cast<char*>(&record), sizeof record);
    EXPECT_TRUE(SetGridFieldText(kColumns[0], "abcde", bytes));
    EXPECT_FALSE(SetGridFieldText(kColumns[0], "abcdef", bytes));
    EXPECT_EQ(FormatGridField(kColumns[0], bytes), "abcde");
    EXPECT_STREQ(record.note, "untouched");

    // The flag column turns text into a number and back: "X" is stored as 1 and shown as "X", and
    // an empty text makes the field show as empty again. A text such as "1a" is refused.
    EXPECT_TRUE(SetGridFieldText(kColumns[1], "X", bytes));
    EXPECT_EQ(record.flag, 1);
    EXPECT_EQ(FormatGridField(kColumns[1], bytes), "X");
    EXPECT_TRUE(SetGridFieldText(kColumns[1], "", bytes));
    EXPECT_EQ(FormatGridField(kColumns[1], bytes), "");
    EXPECT_FALSE(SetGridFieldText(kColumns[1], "1a", bytes));
}

// One walk through the grid, with host.beeps as a running total: 1 after the sixth character, 2
// after typing into the protected column, 3 after Enter in the last cell. A step added in between
// shifts the later counts.
TEST_F(GridTest, TypingEntersAndSkipsWhatTakesNoInput) {
    Attach();
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(Text(1, 1), "X");

    TypeAt({0, 0}, "xyzuvw");
    EXPECT_EQ(host.beeps, 1) << "the field holds five characters";
    // While an edit is open the keys have to go to the focused editor; once Enter has closed it,
    // they go to the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_STREQ(source.records[0].name, "xyzuv");
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{0, 2})) << "Enter passes the protected column";

    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{1, 0}));
    // Tab from the last column goes on in the next row, and the grid reports the change as the old
    // row and the new one.
    EXPECT_EQ(grid.rowChanges.back(), (std::pair{0, 1}));
    QTest::keyClick(&grid, Qt::Key_Backtab);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{0, 2}));

    // Typing into the protected column beeps and opens nothing.
    grid.SetCurrentCell({1, 1}, false, true);
    QTest::keyClicks(&grid, "1");
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(Editor(), nullptr);

    // Esc gives the cell its text back.
    TypeAt({2, 0}, "neu");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_STREQ(source.records[2].name, "c");
    EXPECT_EQ(Text(2, 0), "c");

    // The last input cell of the last row goes no further.
    grid.SetCurrentCell({3, 2}, false, true);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{3, 2}));
    EXPECT_EQ(host.beeps, 3);
}

// The note column refuses "12a" when it is committed, not while it is typed. The same editor keeps
// the focus and the record stays unchanged, so one Backspace leaves "12", which the second Enter
// stores.
TEST_F(GridTest, ARefusedCommitStaysOpen) {
    Attach();
    TypeAt({0, 2}, "12a");
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the edit stays open";
    EXPECT_STREQ(source.records[0].note, "");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_STREQ(source.records[0].note, "12");
    EXPECT_FALSE(grid.SetCellText({1, 2}, "x")) << "the column's rule holds for the program too";
}

TEST_F(GridTest, CopiesAndPastesTabText) {
    Attach();
    // A single row is copied without a line break, while in a copy of two rows each row ends in
    // one. Flag 0 and an empty note give empty cells, but their tabs remain.
    EXPECT_EQ(grid.CopyRangeAsTabText(CVunGridRange({0, 0}, {0, 2})), "a\t\t");
    EXPECT_EQ(grid.CopyRangeAsTabText(CVunGridRange({0, 0}, {1, 1})), "a\t\r\nb\tX\r\n");
    grid.SetCurrentCell({2, 0}, false, false);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "c");

    // One cell is laid over a 2 x 2 selection; the protected column keeps its values.
    grid.SetSelection(CVunGridRange({0, 0}, {1, 1}), false);
    // The clipboard still holds the "c" copied from row 2, and the later checks on names rely on
    // this paste.
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_STREQ(source.records[0].name, "c");
    EXPECT_STREQ(source.records[1].name, "c");
    EXPECT_EQ(source.records[1].flag, 1);
    EXPECT_EQ(source.records[0].flag, 0);

    // A shape that fits no rule beeps and changes nothing.
    QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
    // The clipboard holds 2 x 2 cells and the selection 3 x 3, so the block neither matches the
    // selection nor fills it evenly.
    grid.SetSelection(CVunGridRange({0, 0}, {2, 2}), false);
    QTest::keyClick(&grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(host.beeps, 1);
    // From column 2 the block would need columns 2 and 3, and the last column is 2. It is refused
    // as a whole, so the note there stays empty too.
    grid.SetCurrentCell({3, 2}, false, false);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.beeps, 2) << "two columns are not there right of the last";
    EXPECT_STREQ(source.records[3].note, "");

    // Whole rows are refused where rows are fixed.
    grid.SetFixedRows(true);
    // The line has three cells, as many as the grid has columns, and therefore counts as a whole
    // row.
    QApplication::clipboard()->setText("n\t\tz\r\n");
    grid.SetCurrentCell({3, 0}, false, false);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.beeps, 3);
    EXPECT_EQ(source.records.size(), 4U);

    // Delete clears what may be written; rows across all columns are whole rows, which stay.
    grid.SetSelection(CVunGridRange({1, 0}, {3, 1}), false);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_STREQ(source.records[3].name, "");
    EXPECT_EQ(source.records[1].flag, 1);
    grid.SetSelection(CVunGridRange({0, 0}, {0, 2}), false);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(host.beeps, 4);
    EXPECT_STREQ(source.records[0].name, "c");
}

// Attach without a source lets the grid keep the records itself. They are handed over as raw bytes
// of the size of a Record. With a limit of 2, the append and the insert fill the grid and the
// third record is refused with a beep. The insert at row 0 has pushed "one" down to row 1.
TEST_F(GridTest, OwnRecordsWithoutASource) {
    CVunGrid own(kDefinition);
    ASSERT_TRUE(own.Attach());
    own.SetRecordLimit(2);
    Record record{};
    std::strcpy(record.name, "one");
    EXPECT_TRUE(own.AppendRecord({reinterpret_cast<const char*>(&record), sizeof record}));
    EXPECT_TRUE(own.InsertRecord(0));
    EXPECT_FALSE(own.AppendRecord());
    EXPECT_EQ(host.beeps, 1);
    chain text;
    EXPECT_TRUE(own.GetCellText({1, 0}, GridTextPurpose::Display, text));
    EXPECT_EQ(text, "one");
    EXPECT_TRUE(own.DeleteRecord(0));
    EXPECT_EQ(own.GetRecordCount(), 1);
}

// The current cell belongs to a record, not to a row number. It starts on "b" in row 1, goes to
// row 2 and back as a row above comes and goes, and becomes none once "b" itself is deleted. That
// leaves "a", "c" and "d", so row 1 then reads "c".
TEST_F(GridTest, TheCurrentRowFollowsInsertsAndDeletes) {
    CVunGrid own(kDefinition);
    ASSERT_TRUE(own.Attach());
    for (const char* name : {"a", "b", "c", "d"}) {
        Record record{};
        std::strcpy(record.name, name);
        ASSERT_TRUE(own.AppendRecord({reinterpret_cast<const char*>(&record), sizeof record}));
    }
    const auto name = [&own](int row) {
        chain text;
        EXPECT_TRUE(own.GetCellText({row, 0}, GridTextPurpose::Display, text));
        return text;
    };
    own.SetCurrentCell({1, 2}, false, false);
    ASSERT_TRUE(own.InsertRecord(0));
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{2, 2})) << "an insert above moves the current row down";
    ASSERT_TRUE(own.DeleteRecord(0));
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{1, 2})) << "a delete above moves it up";
    ASSERT_TRUE(own.DeleteRecord(1));
    EXPECT_TRUE(own.CurrentCell().IsNone()) << "the deleted row's cell is not handed to a neighbour";
    EXPECT_EQ(name(1), "c");

    // Cutting whole rows goes on at the first row after them.
    own.SetSelection(CVunGridRange({0, 0}, {1, 2}), false);
    ASSERT_TRUE(own.GetSelection().IsRowSelection());
    own.OnEditCut();
    EXPECT_EQ(own.GetRecordCount(), 1);
    EXPECT_EQ(name(0), "d");
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{0, 0}));
}

// After rows are deleted or inserted, the current cell goes to the first column that takes input.
// Column 0 is passed because of its flag and column 1 because it is protected, which leaves column
// 2.
TEST_F(GridTest, DeletedAndInsertedRowsGoOnAtTheFirstInputCell) {
    CVunGrid own(kDefinition);
    ASSERT_TRUE(own.Attach());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(own.AppendRecord());
    }
    own.SetColumnFlag(0, GridColumnFlag::PassedByInput, true);
    own.SetSelection(CVunGridRange({0, 0}, {1, 2}), false);
    QTest::keyClick(&own, Qt::Key_Delete);
    EXPECT_EQ(own.GetRecordCount(), 2);
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{0, 2})) << "past the name, which input passes, and the protected flag";

    // Without a selection, as after a click below the rows, a new row comes at the end.
    own.ClearSelection();
    QTest::keyClick(&own, Qt::Key_Insert);
    EXPECT_EQ(own.GetRecordCount(), 3);
    EXPECT_EQ(own.CurrentCell(), (CVunGridCell{2, 2}));
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(GridTest, MarksTheCurrentCellsHeadersAndLeavesTheCellUnfilled) {
    Attach();
    grid.setFocus();
    // The focus arrives through the event loop, so the colours are checked only after it is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }));
    grid.SetCurrentCell({2, 0}, false, true);
    const auto header = [&](int section, Qt::Orientation orientation, int role) {
        return grid.model()->headerData(section, orientation, role).value<QBrush>().color();
    };
    EXPECT_EQ(header(2, Qt::Vertical, Qt::BackgroundRole), QColor(221, 221, 221));
    EXPECT_EQ(header(0, Qt::Horizontal, Qt::ForegroundRole), QColor(0, 102, 0));
    // An invalid value means that the model sets no colour of its own for that header.
    EXPECT_FALSE(grid.model()->headerData(1, Qt::Vertical, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grid.model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());

    // The cell where the user types keeps its own colour; in a protected column, or beside another cell, it is filled.
    const auto filled = [&](CVunGridCell cell) {
        const QRect rect = grid.visualRect(grid.model()->index(cell.row, cell.column));
        const QColor shown = grid.viewport()->grab().toImage().pixelColor(rect.center() + QPoint(rect.width() / 4, 0));
        const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
        // The style may shade the focused cell a little.
        return std::abs(shown.red() - highlight.red()) + std::abs(shown.green() - highlight.green()) +
                   std::abs(shown.blue() - highlight.blue()) <
               12;
    };
    EXPECT_FALSE(filled({2, 0}));
    grid.SetCurrentCell({2, 1}, false, true);
    EXPECT_TRUE(filled({2, 1}));
    // The same cell {2, 0} that was unfilled alone is filled once a second cell is selected with
    // it.
    grid.SetSelection(CVunGridRange({2, 0}, {3, 0}), false);
    EXPECT_TRUE(filled({2, 0}));

    grid.SetSelection(CVunGridRange({2, 0}, {2, 2}), false);
    EXPECT_FALSE(grid.model()->headerData(2, Qt::Vertical, Qt::BackgroundRole).isValid()) << "a selected row";
}

// For a grid with a source, a pause means that no record is read, and a refresh meanwhile leaves
// it with 0 rows until the pause ends. A grid with its own records has no other place to fetch
// them from, so the refresh must not drop them.
TEST_F(GridTest, APauseLeavesTheRecordsAlone) {
    Attach();
    grid.BeginPause(true);
    std::vector<char> record(sizeof(Record));
    EXPECT_FALSE(grid.GetRecord(0, record));
    grid.Refresh(false, true);
    EXPECT_EQ(grid.GetRecordCount(), 0);
    grid.BeginPause(false);
    EXPECT_EQ(grid.GetRecordCount(), 4);
    EXPECT_EQ(Text(3, 0), "d");

    // A grid's own records can be read while it is paused, and they are all there after a refresh and the pause.
    CVunGrid own(kDefinition);
    ASSERT_TRUE(own.Attach());
    ASSERT_TRUE(own.AppendRecord());
    ASSERT_TRUE(own.SetCellText({0, 0}, "eins"));
    own.BeginPause(true);
    own.Refresh(false, true);
    EXPECT_EQ(own.GetRecordCount(), 1);
    EXPECT_TRUE(own.GetRecord(0, record));
    EXPECT_FALSE(own.AppendRecord()) << "nothing is inserted while paused";
    own.BeginPause(false);
    ASSERT_TRUE(own.AppendRecord());
    chain text;
    EXPECT_TRUE(own.GetCellText({0, 0}, GridTextPurpose::Display, text));
    EXPECT_EQ(text, "eins");
    EXPECT_EQ(own.GetRecordCount(), 2);
}

// Tells what the grid asked of it.
class LoggingSource : public RecordSource {
public:
    // The answer decides how the grid deletes several rows: by one DeleteRange or by a
    // DeleteRecord for each row.
    bool CanDeleteRange() const override { return byRange; }
    bool DeleteRecord(int row) override {
        // The row is logged as it was numbered at the time of the call, and the erase that follows
        // moves the later rows up.
        calls.push_back("record " + std::to_string(row));
        records.erase(records.begin() + row);
        return true;
    }
    bool DeleteRange(const CVunGridRange& range) override {
        calls.push_back("range " + std::to_string(range.start.row) + "-" + std::to_string(range.end.row));
        // The range includes its end row while erase stops before its second iterator, hence the +
        // 1: for rows 1 to 3 it erases up to, not including, row 4.
        records.erase(records.begin() + range.start.row, records.begin() + range.end.row + 1);
        return true;
    }

    bool byRange = false;
    std::vector<std::string> calls;
};

TEST_F(GridTest, TheSourceDecidesInsertsAndDeletes) {
    for (const bool byRange : {false, true}) {
        LoggingSource logging;
        // Each round works on a fresh copy, since the deletes shorten the list.
        logging.records = source.records;
        logging.byRange = byRange;
        DigitGrid rows(kDefinition);
        ASSERT_TRUE(rows.Attach(&logging));
        rows.SetCurrentCell({0, 0}, false, false);
        rows.OnInsertRow();
        EXPECT_EQ(rows.GetRecordCount(), 4) << "a refused insert adds no row";

        rows.SetSelection(CVunGridRange({1, 0}, {3, 2}), false);
        rows.OnEditClear();
        // Single rows go from the bottom up. Were row 1 deleted first, the old row 2 would become
        // row 1 and the next call would hit the wrong record.
        const std::vector<std::string> expected = byRange
                                                      ? std::vector<std::string>{"range 1-3"}
                                                      : std::vector<std::string>{"record 3", "record 2", "record 1"};
        EXPECT_EQ(logging.calls, expected);
        EXPECT_EQ(rows.GetRecordCount(), 1);
        // The view's model has to shrink together with the records.
        EXPECT_EQ(rows.model()->rowCount(), 1);
    }
}

}  // namespace
