// The grid's append row, carry forward, record groups and the following of an edited record.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <algorithm>
#include <cstring>

#include "framework/ui/grid/grid.h"
#include "support/ui/ui_test.h"

namespace {

// A name, a group link (1 starts a group, 2 continues it), a fixed code and a note.
struct Record {
    // The members lie at offsets 0, 8, 12 and 16 without gaps, and the column definitions repeat
    // these offsets by hand. A change here has to be made there too. The link has no column of its
    // own.
    char name[8];
    std::int32_t link;
    char code[4];
    char note[8];
};

// The code column is protected and yet allows carry forward, so that a test can show which of the
// two wins.
constexpr GridColumnDef kColumns[] = {
    {.title = "Name", .offset = 0, .size = 8, .width = 80},
    {.title = "Code",
     .offset = 12,
     .size = 4,
     .width = 40,
     .flags = GridColumnFlag::Protected | GridColumnFlag::CarryForwardAllowed},
    {.title = "Notiz", .offset = 16, .size = 8, .width = 80, .flags = GridColumnFlag::CarryForwardAllowed},
};
constexpr GridDefinition kDefinition{
    .name = "TEST", .title = "Test", .recordSize = sizeof(Record), .columns = kColumns};

// A view of the record, not a copy; the record has to outlive its use.
std::span<const char> Bytes(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

Record Make(const char* name, int link = 0, const char* note = "") {
    Record record{};
    // The record starts zeroed and one byte less than the field is copied, so a terminator always
    // remains. A name can have seven characters; longer ones are cut.
    std::strncpy(record.name, name, sizeof record.name - 1);
    std::strncpy(record.code, "C", sizeof record.code - 1);
    std::strncpy(record.note, note, sizeof record.note - 1);
    record.link = link;
    return record;
}

// Keeps its records in the order of their names.
class SortedSource : public CVunGridDb {
public:
    int GetRecordCount() const override { return static_cast<int>(records.size()); }
    // Finds a record by its name alone, so of two equal names the first is returned. A default
    // cell means that there is none.
    CVunGridCell FindRecord(std::span<const char> record) const override {
        const auto found = std::ranges::find_if(records, [&](const Record& kept) {
            return std::strcmp(kept.name, reinterpret_cast<const Record*>(record.data())->name) == 0;
        });
        return found == records.end() ? CVunGridCell{} : CVunGridCell{static_cast<int>(found - records.begin()), -1};
    }
    bool GetRecord(int row, std::span<char> buffer) const override {
        std::memcpy(buffer.data(), &records.at(row), sizeof(Record));
        return true;
    }
    bool PutRecord(int row, std::span<const char> record) override {
        std::memcpy(&records.at(row), record.data(), sizeof(Record));
        // After the sort the record may stand in another row, and the row passed in may hold a
        // different one. The grid can find it again only through FindRecord.
        std::ranges::stable_sort(records,
                                 [](const Record& a, const Record& b) { return std::strcmp(a.name, b.name) < 0; });
        return true;
    }
    bool InsertRecord(int row, std::span<const char> record, bool) override {
        // The record goes where the grid asks; the order by name is restored only at the next
        // PutRecord.
        records.insert(records.begin() + row, *reinterpret_cast<const Record*>(record.data()));
        return true;
    }
    bool DeleteRecord(int row) override {
        records.erase(records.begin() + row);
        return true;
    }

    std::vector<Record> records;
};

class LinkedGrid : public CVunGrid {
public:
    using CVunGrid::CVunGrid;

    // The rows reported by the two hooks, in the order of the calls, so a test also sees a hook
    // that is called twice.
    std::vector<int> appended;
    std::vector<int> removed;

protected:
    int GetRecordLinkFlags(CVunGridCell, std::span<const char> record) override {
        return reinterpret_cast<const Record*>(record.data())->link;
    }
    // A row named "-" gives nothing to the rows below it.
    bool IsCarryForwardSource(CVunGridCell, CVunGridCell candidate) override {
        // The name is read from the candidate's row, whichever column is being filled. A row whose
        // name cannot be read gives nothing either.
        chain name;
        return GetCellText({candidate.row, 0}, GridTextPurpose::Display, name) && name != "-";
    }
    // Only the name decides the order of the records, so only an edit of the name can move one.
    bool FollowsEditsInColumn(int column) override { return column == 0; }
    void OnAppendRowAdded(CVunGridCell cell) override { appended.push_back(cell.row); }
    void OnAppendRowRemoved(CVunGridCell cell) override { removed.push_back(cell.row); }
};

class GridAppendTest : public test::UiTest {
protected:
    // Fills the grid and brings it on screen. Without a source the grid keeps the records itself;
    // with one they are pushed straight into it. An ASSERT that fails in here ends this function,
    // not the test that called it.
    void Show(std::initializer_list<Record> records, CVunGridDb* source = nullptr) {
        ASSERT_TRUE(grid.Attach(source));
        for (const Record& record : records) {
            // The comma expression lets the push, which returns nothing, count as a success.
            ASSERT_TRUE(source ? (dynamic_cast<SortedSource*>(source)->records.push_back(record), true)
                               : grid.AppendRecord(Bytes(record)));
        }
        // The grid hears nothing of records pushed into the source, so it has to count and read
        // them again.
        grid.Refresh(false, true);
        grid.resize(400, 300);
        test::Show(grid);
    }
    chain Text(int row, int column) const {
        chain text;
        // The result is ignored: a cell that cannot be read leaves the text empty.
        grid.GetCellText({row, column}, GridTextPurpose::Display, text);
        return text;
    }
    QString RowHeader(int row) const { return grid.model()->headerData(row, Qt::Vertical).toString(); }
    // Clicks the middle of the row's header, in the coordinates of the header's viewport, so the
    // row has to be scrolled into view.
    void ClickRowHeader(int row) {
        QHeaderView* header = grid.verticalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2});
    }

    LinkedGrid grid{kDefinition};
};

TEST_F(GridAppendTest, AnUntouchedAppendRowGoesAndATypedOneStays) {
    Show({Make("a"), Make("b")});
    grid.SetAppendMode(true);
    grid.SetCurrentCell({1, 0}, false, true);
    // Down on the last row has nowhere to go and opens the append row instead.
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_TRUE(grid.IsAppendRowShown());
    // The plain count includes the append row; with false only the real records are counted.
    EXPECT_EQ(grid.GetRecordCount(), 3);
    EXPECT_EQ(grid.GetRecordCount(false), 2);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{2, 0}));
    // The append row has no number, as it is no record yet.
    EXPECT_EQ(RowHeader(2), "");

    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_FALSE(grid.IsAppendRowShown());
    EXPECT_EQ(grid.GetRecordCount(), 2);
    EXPECT_EQ(grid.removed, std::vector{2});

    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClicks(&grid, "c");
    // Typing opens an editor that takes the focus, so Return goes to the focused widget and not to
    // the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsAppendRowShown());
    EXPECT_EQ(Text(2, 0), "c");
    EXPECT_EQ(RowHeader(2), "3");
    // Leaving the row would remove an untouched append row. This one has been typed into and has
    // to survive.
    grid.SetCurrentCell({0, 0}, false, true);
    EXPECT_EQ(grid.GetRecordCount(), 3) << "a record now";
}

TEST_F(GridAppendTest, EnterAndTabPastTheLastRowOpenTheAppendRow) {
    Show({Make("a"), Make("b")});
    grid.SetAppendMode(true);
    // The last cell of the last record, from which the next input cell can only be in a new row.
    grid.SetCurrentCell({1, 2}, false, true);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_TRUE(grid.IsAppendRowShown());
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{2, 0}));

    // A record typed row by row: each Enter past the end opens the next one.
    QTest::keyClicks(&grid, "c");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{2, 2})) << "the protected code is passed";
    // The note is the last column, so Tab moves past the end again. The row just typed becomes the
    // third record and a fresh append row opens below it.
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{3, 0}));
    EXPECT_EQ(grid.GetRecordCount(false), 3);
    EXPECT_TRUE(grid.IsAppendRowShown());

    // Back out of the untouched row: it goes, and the move beeps nowhere.
    QTest::keyClick(&grid, Qt::Key_Backtab);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{2, 2}));
    EXPECT_FALSE(grid.IsAppendRowShown());
    EXPECT_EQ(grid.GetRecordCount(), 3);

    // An empty grid opens it on the first Enter; the insert command never appends.
    LinkedGrid empty{kDefinition};
    ASSERT_TRUE(empty.Attach());
    empty.SetAppendMode(true);
    EXPECT_FALSE(empty.NextInputCell(false, true, true));
    EXPECT_EQ(empty.GetRecordCount(), 0);
    EXPECT_TRUE(empty.NextInputCell(false));
    EXPECT_TRUE(empty.IsAppendRowShown());
}

TEST_F(GridAppendTest, AnEmptyGridShowsItAtItsFirstFocus) {
    // Append mode is switched on before the grid has any row or the focus, so it is the focus that
    // has to bring the row up.
    grid.SetAppendMode(true);
    Show({});
    grid.setFocus();
    // The row may appear only after the focus event has been handled, hence the wait. The hook
    // must have been called exactly once, for row 0.
    ASSERT_TRUE(QTest::qWaitFor([this] { return grid.IsAppendRowShown(); }));
    EXPECT_EQ(grid.GetRecordCount(), 1);
    EXPECT_EQ(grid.appended, std::vector{0});
}

TEST_F(GridAppendTest, NoAppendRowWhereNoRecordMayBeAdded) {
    Show({Make("a"), Make("b")});
    // Each obstacle is lifted before the next is set up, so that every refusal has one cause only.
    // The last call shows that nothing else stood in the way.
    grid.SetAppendMode(true);
    grid.SetReadOnly(true);
    EXPECT_FALSE(grid.AddAppendRow()) << "read-only";
    grid.SetReadOnly(false);
    grid.SetFixedRows(true);
    EXPECT_FALSE(grid.AddAppendRow()) << "fixed rows";
    grid.SetFixedRows(false);
    grid.SetRecordLimit(2);
    EXPECT_FALSE(grid.AddAppendRow()) << "at the limit";
    // A limit of 0 means no limit.
    grid.SetRecordLimit(0);
    EXPECT_TRUE(grid.AddAppendRow());
    EXPECT_EQ(grid.GetRecordCount(), 3);
}

TEST_F(GridAppendTest, ANewRowCarriesTheNearestSourcesValuesForward) {
    // The search goes upwards from the new row 3. Row 2 is named "-" and is skipped, row 1 gives
    // "neu", and "alt" in row 0 is never reached.
    Show({Make("a", 0, "alt"), Make("b", 0, "neu"), Make("-", 0, "nie")});
    grid.SetAppendMode(true);
    grid.SetColumnFlag(1, GridColumnFlag::CarryForwardOn, true);
    grid.SetColumnFlag(2, GridColumnFlag::CarryForwardOn, true);
    ASSERT_TRUE(grid.AddAppendRow());
    EXPECT_EQ(Text(3, 2), "neu") << "from the row above the one that gives nothing";
    EXPECT_EQ(Text(3, 1), "") << "protected";
    EXPECT_EQ(Text(3, 0), "") << "no carry forward";
    // Values carried forward do not count as input; the row is still an append row.
    EXPECT_TRUE(grid.IsAppendRowShown());
}

TEST_F(GridAppendTest, RecordGroupsAreSelectedAndPassedWhole) {
    // The links make three units: rows 0 to 2, row 3 alone, and rows 4 to 5.
    Show({Make("a", 1), Make("b", 2), Make("c", 2), Make("d"), Make("e", 1), Make("f", 2)});
    // Row 1 lies in the middle of the first group, so the selection has to grow in both
    // directions.
    ClickRowHeader(1);
    CVunGridRange selection = grid.GetSelection();
    ASSERT_TRUE(selection.IsRowSelection());
    EXPECT_EQ(selection.start.row, 0);
    EXPECT_EQ(selection.end.row, 2);

    // The arrow keys go from unit to unit: from rows 0 to 2 to row 3, then to rows 4 and 5, and
    // back to row 3.
    QTest::keyClick(&grid, Qt::Key_Down);
    selection = grid.GetSelection();
    EXPECT_EQ(std::pair(selection.start.row, selection.end.row), std::pair(3, 3));
    QTest::keyClick(&grid, Qt::Key_Down);
    selection = grid.GetSelection();
    EXPECT_EQ(std::pair(selection.start.row, selection.end.row), std::pair(4, 5));
    QTest::keyClick(&grid, Qt::Key_Up);
    selection = grid.GetSelection();
    EXPECT_EQ(std::pair(selection.start.row, selection.end.row), std::pair(3, 3));

    grid.SetCurrentCell({2, 0}, false, true);
    // Row 2 continues a group, and a new record before it would tear the group apart.
    grid.OnInsertRow();
    EXPECT_EQ(grid.GetRecordCount(), 6) << "not inside a group";

    // A whole record pasted inside a group overwrites the cell's row; beside the groups it comes in as a record.
    QApplication::clipboard()->setText("x\tC\ty");
    // The clipboard holds one text for each of the three columns, which makes it a whole record.
    // In row 2 it overwrites, so the count stays at 6.
    grid.OnEditPaste();
    EXPECT_EQ(grid.GetRecordCount(), 6);
    EXPECT_EQ(Text(2, 0), "x");
    EXPECT_EQ(Text(2, 2), "y");
    grid.SetCurrentCell({3, 0}, false, true);
    // Row 3 stands alone, so the record is inserted before it and "d" moves down to row 4.
    grid.OnEditPaste();
    EXPECT_EQ(grid.GetRecordCount(), 7);
    EXPECT_EQ(Text(3, 0), "x");
    EXPECT_EQ(Text(4, 0), "d");
}

TEST_F(GridAppendTest, AnEditThatMovesItsRecordIsFollowed) {
    SortedSource source;
    Show({Make("b"), Make("c"), Make("d")}, &source);
    // "x" sorts behind "d": the rows b, c, d become c, d, x, and the edited record goes from row 0
    // to row 2.
    ASSERT_TRUE(grid.SetCellText({0, 0}, "x"));
    // The current cell follows some time after SetCellText has returned, so the test has to let
    // events run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return grid.CurrentCell() == CVunGridCell{2, 0}; }));
    EXPECT_EQ(Text(2, 0), "x");
    EXPECT_EQ(Text(0, 0), "c");
}

}  // namespace
