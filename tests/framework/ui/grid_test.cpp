// The record grid, worked from the keyboard and its context menu.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cstring>

#include "base/files/profile.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/grid/grid.h"
#include "framework/ui/grid/grid_state.h"
#include "support/files.h"
#include "support/ui/ui_test.h"

namespace {

// A name of 6 bytes, a protected flag and a note that the user may hide.
struct Record {
    char name[6];
    std::int32_t flag;
    char note[10];
};

constexpr GridColumnDef kColumns[] = {
    {.title = "Name", .offset = 0, .size = 6, .width = 80},
    {.title = "Fehler",
     .type = GridFieldType::Int32,
     .offset = 8,
     .size = 4,
     .width = 40,
     .flags = GridColumnFlag::Protected,
     .flagTexts = "X; "},
    {.title = "Notiz", .offset = 12, .size = 10, .width = 90, .flags = GridColumnFlag::Hideable},
};
constexpr GridDefinition kDefinition{
    .name = "TEST", .title = "Test", .recordSize = sizeof(Record), .columns = kColumns};

class RecordSource : public CVunGridDb {
public:
    int GetRecordCount() const override { return static_cast<int>(records.size()); }
    bool GetRecord(int row, std::span<char> buffer) const override {
        std::memcpy(buffer.data(), &records.at(row), sizeof(Record));
        return true;
    }
    bool PutRecord(int row, std::span<const char> record) override {
        std::memcpy(&records.at(row), record.data(), sizeof(Record));
        return true;
    }
    bool InsertRecord(int, std::span<const char>, bool) override { return false; }
    bool DeleteRecord(int) override { return false; }

    std::vector<Record> records;
};

// Hears the beeps and passes everything else on.
class BeepCounter : public Host {
public:
    explicit BeepCounter(Host& inner) : m_inner(inner) {}
    MessageAnswer ShowMessage(const HostMessage& message) override { return m_inner.ShowMessage(message); }
    void Beep() override { ++beeps; }
    std::optional<std::string> ReadClipboard(ClipboardFormat format) override { return m_inner.ReadClipboard(format); }
    bool WriteClipboard(ClipboardFormat format, std::string_view data, bool add) override {
        return m_inner.WriteClipboard(format, data, add);
    }

    int beeps = 0;

private:
    Host& m_inner;
    HostScope m_scope{*this};
};

// Only digits in the notes.
class DigitGrid : public CVunGrid {
public:
    using CVunGrid::CVunGrid;

    std::vector<std::pair<int, int>> rowChanges;

protected:
    void InitColumnEditor(int column, CVunEdit& editor) override {
        if (column == 2) {
            editor.SetTextExpression("^[0-9]*$");
        }
    }
    void OnCurrentRowChanged(CVunGridCell previous, CVunGridCell current) override {
        rowChanges.emplace_back(previous.row, current.row);
    }
};

class GridTest : public test::UiTest {
protected:
    GridTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            Record record{};
            std::strcpy(record.name, name);
            source.records.push_back(record);
        }
        source.records[1].flag = 1;
    }

    void Attach(CVunGridState* layout = nullptr) {
        ASSERT_TRUE(grid.Attach(&source, layout));
        grid.resize(400, 300);
        test::Show(grid);
    }
    chain Text(int row, int column) const {
        chain text;
        EXPECT_TRUE(grid.GetCellText({row, column}, GridTextPurpose::Display, text));
        return text;
    }
    void TypeAt(CVunGridCell cell, const QString& text) {
        grid.SetCurrentCell(cell, false, true);
        QTest::keyClicks(&grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
    QWidget* Editor() const { return QApplication::focusWidget() != &grid ? QApplication::focusWidget() : nullptr; }
    QAction& MenuItem(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text().remove('&') == text) {
                return *action;
            }
        }
        throw std::runtime_error("no menu item " + text.toStdString());
    }

    RecordSource source;
    DigitGrid grid{kDefinition};
    BeepCounter host{ui.Host()};
};

TEST(GridRangeTest, TextFormsAndNormalising) {
    const CVunGridRange upward({5, 3}, {2, 1});
    EXPECT_EQ(upward.start, (CVunGridCell{2, 1}));
    EXPECT_EQ(upward.AnchorCorner(), (CVunGridCell{5, 3}));
    EXPECT_EQ(upward.ToText(), "2 1 5 3 0 0 1 1");
    EXPECT_TRUE(CVunGridRange({-1, 0}, {2, 2}).IsEmpty());

    for (const auto& [text, parses] :
         {std::pair{"1 2", true}, {" 1  2 ", true}, {"1", false}, {"1 x", false}, {"", false}, {"1 2x", false}}) {
        CVunGridCell cell{7, 7};
        EXPECT_EQ(cell.FromText(text), parses) << text;
        EXPECT_EQ(cell, (parses ? CVunGridCell{1, 2} : CVunGridCell{7, 7})) << text;
    }
    CVunGridRange range;
    EXPECT_FALSE(range.FromText("2 0 3 6 1 0 0"));
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_TRUE(range.FromText(CVunGridRange({2, 0}, {3, 6}).ToText()));
    EXPECT_EQ(range.GetRowCount(), 2);
}

TEST(GridFieldTest, FieldsAreNeverOverrun) {
    Record record{};
    std::memcpy(record.note, "untouched", 10);
    const std::span bytes(reinterpret_cast<char*>(&record), sizeof record);
    EXPECT_TRUE(SetGridFieldText(kColumns[0], "abcde", bytes));
    EXPECT_FALSE(SetGridFieldText(kColumns[0], "abcdef", bytes));
    EXPECT_EQ(FormatGridField(kColumns[0], bytes), "abcde");
    EXPECT_STREQ(record.note, "untouched");

    EXPECT_TRUE(SetGridFieldText(kColumns[1], "X", bytes));
    EXPECT_EQ(record.flag, 1);
    EXPECT_EQ(FormatGridField(kColumns[1], bytes), "X");
    EXPECT_TRUE(SetGridFieldText(kColumns[1], "", bytes));
    EXPECT_EQ(FormatGridField(kColumns[1], bytes), "");
    EXPECT_FALSE(SetGridFieldText(kColumns[1], "1a", bytes));
}

TEST_F(GridTest, TypingEntersAndSkipsWhatTakesNoInput) {
    Attach();
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(Text(1, 1), "X");

    TypeAt({0, 0}, "xyzuvw");
    EXPECT_EQ(host.beeps, 1) << "the field holds five characters";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_STREQ(source.records[0].name, "xyzuv");
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{0, 2})) << "Enter passes the protected column";

    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentCell(), (CVunGridCell{1, 0}));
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
    EXPECT_EQ(grid.CopyRangeAsTabText(CVunGridRange({0, 0}, {0, 2})), "a\t\t");
    EXPECT_EQ(grid.CopyRangeAsTabText(CVunGridRange({0, 0}, {1, 1})), "a\t\r\nb\tX\r\n");
    grid.SetCurrentCell({2, 0}, false, false);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "c");

    // One cell is laid over a 2 x 2 selection; the protected column keeps its values.
    grid.SetSelection(CVunGridRange({0, 0}, {1, 1}), false);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_STREQ(source.records[0].name, "c");
    EXPECT_STREQ(source.records[1].name, "c");
    EXPECT_EQ(source.records[1].flag, 1);
    EXPECT_EQ(source.records[0].flag, 0);

    // A shape that fits no rule beeps and changes nothing.
    QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
    grid.SetSelection(CVunGridRange({0, 0}, {2, 2}), false);
    QTest::keyClick(&grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(host.beeps, 1);
    grid.SetCurrentCell({3, 2}, false, false);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.beeps, 2) << "two columns are not there right of the last";
    EXPECT_STREQ(source.records[3].note, "");

    // Whole rows are refused where rows are fixed.
    grid.SetFixedRows(true);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }));
    grid.SetCurrentCell({2, 0}, false, true);
    const auto header = [&](int section, Qt::Orientation orientation, int role) {
        return grid.model()->headerData(section, orientation, role).value<QBrush>().color();
    };
    EXPECT_EQ(header(2, Qt::Vertical, Qt::BackgroundRole), QColor(221, 221, 221));
    EXPECT_EQ(header(0, Qt::Horizontal, Qt::ForegroundRole), QColor(0, 102, 0));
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
    grid.SetSelection(CVunGridRange({2, 0}, {3, 0}), false);
    EXPECT_TRUE(filled({2, 0}));

    grid.SetSelection(CVunGridRange({2, 0}, {2, 2}), false);
    EXPECT_FALSE(grid.model()->headerData(2, Qt::Vertical, Qt::BackgroundRole).isValid()) << "a selected row";
}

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
    bool CanDeleteRange() const override { return byRange; }
    bool DeleteRecord(int row) override {
        calls.push_back("record " + std::to_string(row));
        records.erase(records.begin() + row);
        return true;
    }
    bool DeleteRange(const CVunGridRange& range) override {
        calls.push_back("range " + std::to_string(range.start.row) + "-" + std::to_string(range.end.row));
        records.erase(records.begin() + range.start.row, records.begin() + range.end.row + 1);
        return true;
    }

    bool byRange = false;
    std::vector<std::string> calls;
};

TEST_F(GridTest, TheSourceDecidesInsertsAndDeletes) {
    for (const bool byRange : {false, true}) {
        LoggingSource logging;
        logging.records = source.records;
        logging.byRange = byRange;
        DigitGrid rows(kDefinition);
        ASSERT_TRUE(rows.Attach(&logging));
        rows.SetCurrentCell({0, 0}, false, false);
        rows.OnInsertRow();
        EXPECT_EQ(rows.GetRecordCount(), 4) << "a refused insert adds no row";

        rows.SetSelection(CVunGridRange({1, 0}, {3, 2}), false);
        rows.OnEditClear();
        const std::vector<std::string> expected = byRange
                                                      ? std::vector<std::string>{"range 1-3"}
                                                      : std::vector<std::string>{"record 3", "record 2", "record 1"};
        EXPECT_EQ(logging.calls, expected);
        EXPECT_EQ(rows.GetRecordCount(), 1);
        EXPECT_EQ(rows.model()->rowCount(), 1);
    }
}

TEST_F(GridTest, HidesOnlyHideableColumns) {
    Attach();
    grid.SetSelection(CVunGridRange({-1, 1}, {-1, 1}), false);
    grid.selectColumn(1);
    EXPECT_FALSE(MenuItem(*grid.MakeContextMenu(), "Spalte(n) ausblenden").isEnabled());
    grid.selectColumn(2);
    grid.MakeContextMenu();
    MenuItem(*grid.MakeContextMenu(), "Spalte(n) ausblenden").trigger();
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ShownColumnCount(), 2);

    const auto menu = grid.MakeContextMenu();
    QAction& showAll = MenuItem(*menu, "Alle Spalten einblenden");
    ASSERT_TRUE(showAll.isEnabled());
    showAll.trigger();
    EXPECT_FALSE(grid.isColumnHidden(2));
}

TEST_F(GridTest, LayoutIsKeptByDisplayPosition) {
    const test::TempDir folder;
    const auto profile = folder / "grid.ini";
    {
        Attach();
        CVunGridState layout(grid, profile, "Status", "Grid");
        layout.Load(true);
        grid.setColumnWidth(0, 123);
        grid.SetColumnFlag(2, GridColumnFlag::Hidden, true);
        grid.hide();  // as when its dialog closes
    }
    const auto read = [&](std::string_view key) { return VunProfileGetString("Status", key, {}, profile); };
    EXPECT_EQ(read("GridSpaltenFolge"), " 0 1 2");
    EXPECT_EQ(read("GridSpaltenBreiten"), " 123 40 90");
    EXPECT_EQ(read("GridZeilenhoehe").IsEmpty(), false);
    EXPECT_GT(read("GridButtonBreite").ToInt(), 0) << "the headers are shown, also when the grid is closed";
    EXPECT_GT(read("GridButtonHoehe").ToInt(), 0);
    EXPECT_NE(test::ReadFile(profile).find("GridSpaltenFolge=\" 0 1 2\""), std::string::npos);

    // A repeated column, a bad width and a hidden protected column are not taken.
    VunProfilePutString("Status", "GridSpaltenFolge", " 0 0 1", profile);
    VunProfilePutString("Status", "GridSpaltenBreiten", " 50 x 60", profile);
    VunProfilePutString("Status", "GridSpaltenStatus", " 0 6 12", profile);
    CVunGrid again(kDefinition);
    CVunGridState layout(again, profile, "Status", "Grid");
    ASSERT_TRUE(again.Attach(&source, &layout));
    EXPECT_EQ(again.horizontalHeader()->logicalIndex(0), 0);
    EXPECT_EQ(again.horizontalHeader()->logicalIndex(1), 1);
    EXPECT_EQ(again.columnWidth(0), 80);
    EXPECT_FALSE(again.isColumnHidden(1)) << "a protected column cannot be hidden by the user";
    EXPECT_TRUE(again.isColumnHidden(2));
}

TEST_F(GridTest, OnlyAnOrderOfEveryColumnOnceIsTaken) {
    const test::TempDir folder;
    const auto profile = folder / "grid.ini";
    Attach();
    for (const auto& [saved, shown] : {std::pair{" 2 0 1", " 2 0 1"},
                                       {" 1 0", " 1 0 2"},
                                       {" 0 1 3", " 0 1 2"},
                                       {" 2", " 0 1 2"},
                                       {" 0 1 1", " 0 1 2"},
                                       {" -1 0 1", " 0 1 2"},
                                       {" 2 1 0 0", " 2 1 0"}}) {
        VunProfilePutString("Order", "SpaltenFolge", saved, profile);
        CVunGrid other(kDefinition);
        CVunGridState layout(other, profile, "Order", "");
        ASSERT_TRUE(other.Attach(&source, &layout));
        chain order;
        for (int position = 0; position < other.ColumnCount(); ++position) {
            order += " " + std::to_string(other.horizontalHeader()->logicalIndex(position));
        }
        EXPECT_EQ(order, shown) << saved;
    }
    // A flag word that is no unsigned 16-bit number spoils its list: the note stays shown.
    VunProfilePutString("Flags", "SpaltenStatus", " 0 0 -1", profile);
    CVunGrid other(kDefinition);
    CVunGridState layout(other, profile, "Flags", "");
    ASSERT_TRUE(other.Attach(&source, &layout));
    EXPECT_FALSE(other.isColumnHidden(2));
    EXPECT_EQ(other.ColumnFlags(2) & GridColumnFlag::PassedByInput, 0);
}

TEST_F(GridTest, TheSelectionAndTheTopLeftCellAreKeptWhenAsked) {
    const test::TempDir folder;
    const auto profile = folder / "grid.ini";
    constexpr std::uint16_t kWithPlace = GridStateItem::Default | GridStateItem::Selection | GridStateItem::TopLeft;
    {
        Attach();
        CVunGridState layout(grid, profile, "Status", "Grid");
        layout.saveMask = kWithPlace;
        layout.Load(true);
        grid.SetSelection(CVunGridRange({2, 0}, {3, 2}), false);
    }
    EXPECT_EQ(VunProfileGetString("Status", "GridSelektion", {}, profile), "2 0 3 2 1 0 0 0");
    EXPECT_EQ(VunProfileGetString("Status", "GridLinksOben", {}, profile), "0 0");

    for (const bool asked : {false, true}) {
        CVunGrid again(kDefinition);
        CVunGridState layout(again, profile, "Status", "Grid");
        layout.loadMask = asked ? kWithPlace : GridStateItem::Default;
        ASSERT_TRUE(again.Attach(&source, &layout));
        const CVunGridRange selection = again.GetSelection();
        EXPECT_EQ(selection.IsRowSelection() && selection.start.row == 2 && selection.end.row == 3, asked)
            << selection.ToText();
    }
}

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
