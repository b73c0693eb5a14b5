// A record grid: the records of a data source in a table, edited in place, with the clipboard, hidden columns and a
// saved layout. Subclasses steer it through the virtual hooks; each has a working default.
#pragma once

#include <QColor>
#include <QTableView>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "framework/ui/grid/grid_columns.h"
#include "framework/ui/grid/grid_db.h"
#include "framework/ui/grid/grid_range.h"

class CVunClipboardTabText;
class CVunEdit;
class CVunGridModel;
class CVunGridState;
class QMenu;

// Display texts serve drawing and carry forward, tool tips, and copying.
enum class GridTextPurpose { Display = 0, ToolTip = 1, Copy = 2 };

class CVunGrid : public QTableView {
    Q_OBJECT

public:
    // The records keep to the definition's record size and columns; the definition must outlive the grid.
    explicit CVunGrid(const GridDefinition& definition, QWidget* parent = nullptr);
    ~CVunGrid() override;

    // Without a source the grid keeps its records itself, at most 32760. With a layout, the layout is loaded, applied
    // and saved when the grid goes. Both must live as long as the grid uses them.
    bool Attach(CVunGridDb* source = nullptr, CVunGridState* layout = nullptr);

    const GridDefinition& Definition() const { return m_definition; }
    const GridColumnDef& Column(int column) const { return m_definition.columns[column]; }
    int ColumnCount() const { return static_cast<int>(m_definition.columns.size()); }

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    void SetBeep(bool beep) { m_beep = beep; }
    void SetRowNumbers(bool shown);
    // Rows may be changed but neither inserted nor deleted.
    void SetFixedRows(bool fixed) { m_fixedRows = fixed; }
    bool HasFixedRows() const { return m_fixedRows; }
    void SetRecordLimit(int limit) { m_recordLimit = limit; }  // 0: none
    // While paused the grid shows no records and the source is left alone. Returns the previous state.
    bool BeginPause(bool pause, bool refresh = true);
    // Takes the record count from the source again.
    void Refresh(bool keepSelection, bool cancelEdit);
    void SetGridFont(const QFont& font);

    // ---- Records; rows are record numbers ----

    // A shown append row counts unless it is left out.
    int GetRecordCount(bool withAppendRow = true) const {
        return m_recordCount - (!withAppendRow && m_appendRowShown ? 1 : 0);
    }
    bool AppendRecord(std::span<const char> data = {});
    bool InsertRecord(int row, std::span<const char> data = {});
    bool DeleteRecord(int row);
    bool GetRecord(int row, std::span<char> buffer) const;
    bool PutRecord(int row, std::span<const char> data);
    // As if the user had typed it: the column's rules and the hooks may refuse it.
    bool SetCellText(CVunGridCell cell, std::string_view text);
    bool GetCellText(CVunGridCell cell, GridTextPurpose purpose, chain& text) const;
    // After the source changed these rows itself.
    void RedrawRows(int first, int last);

    // ---- The append row, carry forward and record groups ----

    // In append mode an empty record stands at the end of the grid, into which the user types a new record. It is
    // added at the first focus of an empty grid, by a click below the last row and by the cursor key down from the
    // last record; it goes again when the user leaves it untouched.
    void SetAppendMode(bool on);
    bool IsAppendMode() const { return m_appendMode; }
    bool IsAppendRowShown() const { return m_appendRowShown; }
    bool AddAppendRow();
    void RemoveAppendRow(bool redraw = true);
    // Fills the columns that carry forward from the nearest row above that may serve as the source.
    void CarryForward(CVunGridCell cell);
    // Widens the range to the whole record groups at its ends; true when it changed.
    bool ExtendToRecordGroups(CVunGridRange& range);
    // After an edit: when the source moved the record, the grid reloads and goes with it. Without the edited record it
    // is read from the cell's row.
    void FollowEditedRecord(CVunGridCell cell, std::span<const char> edited = {});

    // ---- Columns ----

    std::uint16_t ColumnFlags(int column) const { return m_flags.at(column); }
    void SetColumnFlags(int column, std::uint16_t flags);
    void SetColumnFlag(int column, std::uint16_t bits, bool on);
    // None of row-locked, protected and hidden.
    bool IsColumnEditable(int column) const;
    int ShownColumnCount() const;
    // -1 when there is none. From -1 forward, the first; from the column count backward, the last.
    int NextShownColumn(int column, bool backward) const;
    // Spreads the viewport's width over the shown columns by their widths; the widest takes the rest.
    void FitColumnsToWidth();

    // ---- Selection ----

    CVunGridRange GetSelection() const;
    void SetSelection(const CVunGridRange& range, bool scroll);
    CVunGridCell CurrentCell() const;
    void SetCurrentCell(CVunGridCell cell, bool extend, bool scroll);
    void ClearSelection();
    // Ends an open edit; a refused one is cancelled with `force`, else it stays open and the result is false.
    bool EndEdit(bool force);
    // To the next cell that takes input, in reading order. Forward past the last row it opens the append row in
    // append mode, unless told not to; otherwise it beeps and stays at the end.
    bool NextInputCell(bool backward, bool acceptStart = false, bool noAppend = false);

    // ---- Clipboard ----

    // Tab-separated display texts, hidden columns left out. Several rows end each with CR LF.
    chain CopyRangeAsTabText(const CVunGridRange& range) const;
    void PasteTabText(CVunClipboardTabText& text);
    // The n-th shown cell of a row takes the n-th cell of the text row, also where it cannot be written. Returns the
    // cells written, as rows from the range's first and places among its shown columns.
    std::vector<std::pair<int, int>> PasteRows(CVunClipboardTabText& text, const CVunGridRange& range);
    void ClearRange(const CVunGridRange& range);
    bool DeleteRows(const CVunGridRange& range);

    // ---- Commands, also in the context menu ----

    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    virtual void OnEditClear();
    virtual void OnInsertRow();
    virtual void OnHideColumns();
    virtual void OnShowAllColumns();
    virtual void OnStopAtInput();
    virtual void OnCarryForward();

    // ---- Drag and drop; a drop is taken only from a grid of this program ----

    // The source's cells go to as many rows and shown columns, placed so that the grabbed cell (one of them, or the
    // first) lands on `hit` and moved back inside the grid where they would stand out. After a move, the source cells
    // whose text was written are cleared, except where the target covers them.
    bool DropCells(CVunGrid& source, const CVunGridRange& cells, CVunGridCell hit, bool move,
                   CVunGridCell grabbed = {});

    // The layout that is saved when the grid goes; a layout registered before is saved first.
    void RegisterLayout(CVunGridState* layout);
    void ForgetLayout(const CVunGridState* layout);
    // For tests and the layout: the context menu as it would open on the selection.
    std::unique_ptr<QMenu> MakeContextMenu();

protected:
    // ---- Hooks ----

    // The menu font, then a refresh.
    virtual void InitFont();
    // Clears the row lock of every column that is neither hidden nor protected.
    virtual void InitRowLocks(int row);
    virtual void OnCurrentRowChanged(CVunGridCell /*previous*/, CVunGridCell /*current*/) {}
    virtual void OnCellChanging(CVunGridCell /*cell*/) {}
    // After a field took a new text and its record was stored.
    virtual void OnCellChanged(CVunGridCell /*cell*/) {}
    virtual bool CanChangeField(CVunGridCell /*cell*/, std::string_view /*text*/) { return true; }
    virtual bool CanEditCell(CVunGridCell /*cell*/) { return true; }
    virtual bool CanInsertRecord(int /*row*/) { return true; }
    virtual bool CanDeleteRecord(int /*row*/) { return true; }
    virtual bool CanClearCell(CVunGridCell /*cell*/) { return true; }
    virtual void OnFormatCellText(CVunGridCell /*cell*/, std::span<const char> /*record*/, GridTextPurpose /*purpose*/,
                                  chain& /*text*/) const {}
    // Sets up the in-place editor of a column: its checker, letter case or width.
    virtual void InitColumnEditor(int /*column*/, CVunEdit& /*editor*/) {}
    virtual bool CanAddAppendRow(CVunGridCell /*cell*/) { return true; }
    virtual void OnAppendRowAdded(CVunGridCell /*cell*/) {}
    virtual bool CanRemoveAppendRow(CVunGridCell /*cell*/) { return true; }
    virtual void OnAppendRowRemoved(CVunGridCell /*cell*/) {}
    // Whether an edit in the column may move its record elsewhere in the source.
    virtual bool FollowsEditsInColumn(int /*column*/) { return false; }
    // Record groups: kGroupStart, kGroupContinues or 0 for a record that stands alone.
    static constexpr int kGroupStart = 1;
    static constexpr int kGroupContinues = 2;
    virtual int GetRecordLinkFlags(CVunGridCell /*cell*/, std::span<const char> /*record*/) { return 0; }
    virtual bool IsCarryForwardSource(CVunGridCell /*newRow*/, CVunGridCell /*candidate*/) { return true; }
    virtual bool CanCarryForwardCell(CVunGridCell /*target*/, CVunGridCell /*source*/) { return true; }

    // The headers of the current cell's row and column.
    virtual QColor GetMarkBackColor() const { return {221, 221, 221}; }
    virtual QColor GetMarkTextColor() const { return {0, 102, 0}; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void Beep() const;

private:
    class Delegate;
    friend class CVunGridModel;
    friend class Delegate;

    CVunGridDb& Source() const { return *m_source; }
    bool IsInternal() const { return m_internalUpdate > 0; }
    // The grid that started the drag, when it is one of ours and may drop here.
    CVunGrid* DragSource(const QDropEvent& event) const;
    Qt::DropAction DropAction(const QDropEvent& event, const CVunGrid& source) const;
    bool IsCellEditable(CVunGridCell cell) const;
    bool IsHeaderMarked(int section, Qt::Orientation orientation) const;
    bool IsInputStop(int column) const;
    std::vector<int> ShownColumnsOf(const CVunGridRange& range) const;
    bool CanCutOrClear() const;
    bool CanPaste() const;
    QModelIndex IndexOf(CVunGridCell cell) const;
    int LinkFlagsOf(int row);
    bool IsAppendRow(int row) const { return m_appendRowShown && row == m_recordCount - 1; }
    // Up, Down and the page keys on a row selection go from group to group.
    bool MoveRowSelection(int key);
    void SnapRowSelectionToGroups();
    // At a screen point that the mouse gave, or from the keyboard at the selection.
    void ShowContextMenu(QPoint global, bool byMouse);

    const GridDefinition& m_definition;
    CVunGridModel* m_model;
    std::vector<std::uint16_t> m_flags;
    CVunGridDbDummy m_ownSource;
    CVunGridDb* m_source = &m_ownSource;
    std::unique_ptr<CVunGridDbPause> m_pause;
    CVunGridDb* m_pausedSource = nullptr;
    std::vector<std::vector<char>> m_ownRecords;  // of an inactive source
    mutable std::vector<char> m_buffer;
    CVunGridState* m_layout = nullptr;
    int m_recordCount = 0;
    int m_recordLimit = 0;
    int m_internalUpdate = 0;
    bool m_readOnly = false;
    bool m_beep = true;
    bool m_rowNumbers = true;
    bool m_fixedRows = false;
    bool m_appendMode = false;
    bool m_appendRowShown = false;
    bool m_firstFocus = true;
    CVunGridCell m_grabbed;  // where the last press of the mouse was, from which a drag begins
};
