// The record grid's columns, their layout and the selection that a grid keeps.
#include <QHeaderView>
#include <cstring>

#include "base/files/profile.h"
#include "framework/ui/grid/grid_state.h"
#include "framework/ui/grid_fixture.h"
#include "support/files.h"
#include "support/ui/ui_test.h"

namespace {

TEST_F(GridTest, HidesOnlyHideableColumns) {
    Attach();
    grid.SetSelection(CVunGridRange({-1, 1}, {-1, 1}), false);
    // Column 1 is protected and not marked as hideable, so the command is there but disabled.
    grid.selectColumn(1);
    EXPECT_FALSE(MenuItem(*grid.MakeContextMenu(), "Spalte(n) ausblenden").isEnabled());
    grid.selectColumn(2);
    grid.MakeContextMenu();
    // The menu is a temporary that lives to the end of the statement, long enough to trigger the
    // item.
    MenuItem(*grid.MakeContextMenu(), "Spalte(n) ausblenden").trigger();
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ShownColumnCount(), 2);

    // This menu is kept in a variable because showAll refers to an action inside it.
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
        // The layout lives in this block only, so its settings are in the profile once the block
        // has ended.
        CVunGridState layout(grid, profile, "Status", "Grid");
        layout.Load(true);
        grid.setColumnWidth(0, 123);
        grid.SetColumnFlag(2, GridColumnFlag::Hidden, true);
        grid.hide();  // as when its dialog closes
    }
    const auto read = [&](std::string_view key) { return VunProfileGetString("Status", key, {}, profile); };
    // Each number is preceded by a blank, the first one too. The quotation marks that are checked
    // for in the file keep that leading blank when the value is read back.
    EXPECT_EQ(read("GridSpaltenFolge"), " 0 1 2");
    EXPECT_EQ(read("GridSpaltenBreiten"), " 123 40 90");
    EXPECT_EQ(read("GridZeilenhoehe").IsEmpty(), false);
    EXPECT_GT(read("GridButtonBreite").ToInt(), 0) << "the headers are shown, also when the grid is closed";
    EXPECT_GT(read("GridButtonHoehe").ToInt(), 0);
    EXPECT_NE(test::ReadFile(profile).find("GridSpaltenFolge=\" 0 1 2\""), std::string::npos);

    // A repeated column, a bad width and a hidden protected column are not taken.
    VunProfilePutString("Status", "GridSpaltenFolge", " 0 0 1", profile);
    // One bad entry spoils the whole list: column 0 keeps its defined width of 80 and does not
    // become 50.
    VunProfilePutString("Status", "GridSpaltenBreiten", " 50 x 60", profile);
    VunProfilePutString("Status", "GridSpaltenStatus", " 0 6 12", profile);
    CVunGrid again(kDefinition);
    CVunGridState layout(again, profile, "Status", "Grid");
    // The layout is given to Attach, which applies it together with the source; no call of Load is
    // needed.
    ASSERT_TRUE(again.Attach(&source, &layout));
    // The list " 0 0 1" names column 0 twice, so the columns stay in their defined order.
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
    // A list is taken when it orders the first columns among themselves. " 1 0" does and column 2
    // follows behind, but " 2" alone leaves out 0 and 1. Entries beyond the number of columns are
    // ignored, as in " 2 1 0 0".
    for (const auto& [saved, shown] : {std::pair{" 2 0 1", " 2 0 1"},
                                       {" 1 0", " 1 0 2"},
                                       {" 0 1 3", " 0 1 2"},
                                       {" 2", " 0 1 2"},
                                       {" 0 1 1", " 0 1 2"},
                                       {" -1 0 1", " 0 1 2"},
                                       {" 2 1 0 0", " 2 1 0"}}) {
        // The layouts here have an empty name, so the keys carry no prefix such as "Grid".
        VunProfilePutString("Order", "SpaltenFolge", saved, profile);
        CVunGrid other(kDefinition);
        CVunGridState layout(other, profile, "Order", "");
        ASSERT_TRUE(other.Attach(&source, &layout));
        chain order;
        // Goes by display position and asks which column stands there, the same form in which the
        // order is saved.
        for (int position = 0; position < other.ColumnCount(); ++position) {
            order += " " + std::to_string(other.horizontalHeader()->logicalIndex(position));
        }
        EXPECT_EQ(order, shown) << saved;
    }
    // A flag word that is no unsigned 16-bit number spoils its list: the note stays shown.
    VunProfilePutString("Flags", "SpaltenStatus", " 0 0 -1", profile);
    CVunGrid other(kDefinition);
    CVunGridState layout(other, profile, "Flags", "");
    // The -1 belongs to column 2. Read as a bit pattern it would set every flag, so neither hiding
    // nor passing by may show on that column.
    ASSERT_TRUE(other.Attach(&source, &layout));
    EXPECT_FALSE(other.isColumnHidden(2));
    EXPECT_EQ(other.ColumnFlags(2) & GridColumnFlag::PassedByInput, 0);
}

TEST_F(GridTest, TheSelectionAndTheTopLeftCellAreKeptWhenAsked) {
    const test::TempDir folder;
    const auto profile = folder / "grid.ini";
    // Selection and top left cell are not part of the default items and have to be asked for, both
    // when saving and when loading.
    constexpr std::uint16_t kWithPlace = GridStateItem::Default | GridStateItem::Selection | GridStateItem::TopLeft;
    {
        Attach();
        CVunGridState layout(grid, profile, "Status", "Grid");
        layout.saveMask = kWithPlace;
        layout.Load(true);
        // The range runs over all three columns and so counts as a selection of whole rows, 2 to
        // 3.
        grid.SetSelection(CVunGridRange({2, 0}, {3, 2}), false);
    }
    // The text begins with the start row and column and the end row and column, just as they were
    // set.
    EXPECT_EQ(VunProfileGetString("Status", "GridSelektion", {}, profile), "2 0 3 2 1 0 0 0");
    EXPECT_EQ(VunProfileGetString("Status", "GridLinksOben", {}, profile), "0 0");

    // Both passes read the same profile; only the load mask differs. Without the request the saved
    // selection must not come back, even though it is there.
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

}  // namespace
