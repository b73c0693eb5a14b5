// Copying, pasting and dragging cells of the record grid.
#include "framework/ui/grid/grid.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>
#include <ranges>

#include "framework/ui/clipboard.h"
#include "framework/ui/grid/grid_internals.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"
#include "platform/host/host.h"

// ---- Clipboard ----

std::vector<int> CVunGrid::ShownColumnsOf(const CVunGridRange& range) const {
    // The result is in ascending order, and its indices are the places that pasting and dropping
    // count by. With column 2 hidden, columns 1 to 4 give {1, 3, 4}, so place 1 is column 3.
    // Columns outside the grid are left out.
    std::vector<int> columns;
    for (int column = range.start.column; column <= range.end.column && column < ColumnCount(); ++column) {
        if (column >= 0 && !(m_flags[column] & GridColumnFlag::Hidden)) {
            columns.push_back(column);
        }
    }
    return columns;
}

chain CVunGrid::CopyRangeAsTabText(const CVunGridRange& range) const {
    chain text;
    const std::vector<int> columns = ShownColumnsOf(range);
    for (int row = range.start.row; row <= range.end.row; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            chain cell;
            // A cell that cannot be read ends the copy, and the text gathered up to there is
            // returned.
            if (!GetCellText({row, columns[i]}, GridTextPurpose::Copy, cell)) {
                return text;
            }
            if (i > 0) {
                text += '\t';
            }
            text += cell;
        }
        // A single row gets no line end, so one cell copies as its bare text, while two rows of
        // two cells give "a\tb\r\nc\td\r\n".
        if (range.GetRowCount() > 1) {
            text += "\r\n";
        }
    }
    return text;
}

// Tries the cases in a fixed order: whole records when the text is as wide as the shown columns,
// then an exact fit, then tiles, then a block growing from a single cell. What fits none of them
// beeps and changes nothing.
void CVunGrid::PasteTabText(CVunClipboardTabText& text) {
    const int textColumns = text.GetColumnCount();
    const int textRows = text.GetLineCount();
    if (textColumns == 0 || textRows == 0) {
        Beep();
        return;
    }
    const CVunGridRange selection = GetSelection();
    // A cell inside a record group takes the rows as cells, since no record may come between the group's rows.
    const bool recordsFit = selection.IsRowSelection() || selection.IsEmpty() ||
                            (selection.IsSingleCell() && LinkFlagsOf(selection.start.row) != kGroupContinues);
    if (textColumns == ShownColumnCount() && recordsFit) {
        // Whole records; without a selection (none yet, or after a click below the rows) they go to the end.
        if (m_fixedRows && (!selection.IsRowSelection() || selection.GetRowCount() != textRows)) {
            Beep();
            return;
        }
        // Selected rows are replaced from their first row on; with a single cell the records are
        // inserted before its row.
        int row = selection.IsEmpty() ? GetRecordCount(false) : selection.start.row;
        // Removing the append row keeps `row` valid as the end position: with 5 records and the
        // append row at 5, the count drops to 5 and the first insertion at row 5 appends.
        if (IsAppendRow(row)) {
            RemoveAppendRow(true);
        }
        if (m_fixedRows) {
            PasteRows(text, CVunGridRange({row, 0}, {row + textRows - 1, ColumnCount() - 1}));
            return;
        }
        // The old rows go before the new ones come in at the same place, so the numbers need not
        // match: two selected rows can be replaced by five.
        if (selection.IsRowSelection() && !DeleteRows(selection)) {
            return;
        }
        const int first = row;
        for (int i = 0; i < textRows; ++i, ++row) {
            // Each record is inserted empty and then filled from the next line of the text. The
            // first refusal ends the paste and keeps the records already inserted.
            if (!CanInsertRecord(row) || !InsertRecord(row)) {
                break;
            }
            PasteRows(text, CVunGridRange({row, 0}, {row, ColumnCount() - 1}));
        }
        if (m_recordCount > 0) {
            // `row` is now one past the last inserted record: three records from row 4 leave it at
            // 7, and row 6 becomes current. When none was inserted, row - 1 would lie before the
            // paste position, so the lower bound lifts it to `first`, or to the last record if
            // that is less.
            SetCurrentCell({std::clamp(row - 1, std::min(first, m_recordCount - 1), m_recordCount - 1),
                            NextShownColumn(-1, false)},
                           false, true);
            // The last argument keeps the search for an input cell from opening an append row
            // after the paste.
            NextInputCell(false, true, true);
        }
        return;
    }
    const int rows = selection.GetRowCount();
    const int columns = static_cast<int>(ShownColumnsOf(selection).size());
    if (rows == textRows && columns == textColumns) {
        PasteRows(text, selection);
        return;
    }
    if (rows > 0 && columns > 0 && rows % textRows == 0 && columns % textColumns == 0) {
        // The text is laid as tiles over the selection.
        const std::vector<int> shown = ShownColumnsOf(selection);
        // A text of one row and two columns over a selection of two rows and four shown columns is
        // laid four times. The tiles run over places among the shown columns: with {1, 3, 4, 6}
        // shown they cover columns 1 to 3 and 4 to 6.
        for (int band = 0; band < rows; band += textRows) {
            for (int tile = 0; tile < columns; tile += textColumns) {
                // PasteRows() uses up the lines it reads, so the text is attached afresh for each
                // tile; otherwise the second tile would find no lines left.
                text.Attach(text.Data());
                PasteRows(text,
                          CVunGridRange({selection.start.row + band, shown[tile]},
                                        {selection.start.row + band + textRows - 1, shown[tile + textColumns - 1]}));
            }
        }
        return;
    }
    if (selection.IsSingleCell()) {
        int last = selection.start.column;
        // Steps over hidden columns to the column of the last text cell; -1 means the text is
        // wider than what is left of the row. A text of two rows and three columns at row 5 needs
        // at least 7 records.
        for (int i = 1; i < textColumns && last >= 0; ++i) {
            last = NextShownColumn(last, false);
        }
        if (last >= 0 && selection.start.row + textRows <= m_recordCount) {
            PasteRows(text, CVunGridRange(selection.start, {selection.start.row + textRows - 1, last}));
            return;
        }
    }
    Beep();
}

// Reads one text line for each row of the range and stops early when the text runs out. The lines
// stay in step with the rows even when no cell of a row can be written.
std::vector<std::pair<int, int>> CVunGrid::PasteRows(CVunClipboardTabText& text, const CVunGridRange& range) {
    std::vector<std::pair<int, int>> written;
    const std::vector<int> columns = ShownColumnsOf(range);
    for (int row = range.start.row; row <= range.end.row; ++row) {
        const chain* line = text.ReadLine();
        if (!line) {
            break;
        }
        // IsCellEditable() depends on the column flags, whose row locks belong to one row at a
        // time, so they are set anew for each row before its cells are tested.
        InitRowLocks(row);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const CVunGridCell cell{row, columns[i]};
            if (!IsCellEditable(cell)) {
                continue;
            }
            // A refused text beeps and leaves its place out of the result; DropCells() relies on
            // that to clear only what arrived.
            if (SetCellText(cell, CVunClipboardTabText::GetCell(static_cast<int>(i), *line))) {
                written.emplace_back(row - range.start.row, static_cast<int>(i));
            } else {
                Beep();
            }
        }
    }
    // The loop left the row locks of the last pasted row behind; the user goes on working in the
    // current row, so its locks are restored.
    const CVunGridCell current = CurrentCell();
    if (!current.IsNone()) {
        InitRowLocks(current.row);
    }
    return written;
}

// Carries the cells over as tab text through PasteRows(), so the target's column rules and hooks
// apply as they do to a paste. False means that nothing was written.
bool CVunGrid::DropCells(CVunGrid& source, const CVunGridRange& cells, CVunGridCell hit, bool move,
                         CVunGridCell grabbed) {
    const std::vector<int> sourceColumns = source.ShownColumnsOf(cells);
    const int rows = cells.GetRowCount();
    const int columns = static_cast<int>(sourceColumns.size());
    const std::vector<int> shown = ShownColumnsOf(CVunGridRange({0, 0}, {0, ColumnCount() - 1}));
    const auto at = std::ranges::find(shown, hit.column);
    // Besides refusing drops without a target, this makes sure the block is no larger than the
    // grid, without which the upper limits of the clamps below would be negative.
    if (m_readOnly || cells.IsEmpty() || columns == 0 || hit.IsNone() || at == shown.end() || rows > m_recordCount ||
        columns > std::ssize(shown)) {
        return false;
    }
    // The grabbed cell comes to lie under the mouse, as far as the cells stay inside the grid.
    int rowOffset = 0;
    int columnOffset = 0;
    // The column offset counts shown columns, not column numbers: with source columns {1, 3, 4}
    // and column 4 grabbed it is 2. A grabbed cell outside the range leaves both offsets at 0, so
    // the first cell lands on the hit.
    if (cells.Contains(grabbed)) {
        rowOffset = grabbed.row - cells.start.row;
        columnOffset =
            static_cast<int>(std::ranges::count_if(sourceColumns, [&](int c) { return c < grabbed.column; }));
    }
    // Two rows grabbed by their second and dropped on row 0 would start at -1 and are moved to 0;
    // dropped by their first on the last of 10 rows, they start at 8.
    const int top = std::clamp(hit.row - rowOffset, 0, m_recordCount - rows);
    const int left =
        std::clamp(static_cast<int>(at - shown.begin()) - columnOffset, 0, static_cast<int>(shown.size()) - columns);
    const CVunGridRange range({top, shown[left]}, {top + rows - 1, shown[left + columns - 1]});
    // Cells dropped back on their own place are left alone.
    if (&source == this && range.start == cells.start && range.end == cells.end) {
        return false;
    }
    CVunClipboardTabText text(CVunClipboardText::CodePage::Ansi, false);
    text.Attach(source.CopyRangeAsTabText(cells).View());
    const std::vector<std::pair<int, int>> written = PasteRows(text, range);
    if (move) {
        // Only what arrived leaves its place; a cell that the target could not take keeps its text.
        const std::vector<int> targetColumns = ShownColumnsOf(range);
        for (const auto& [row, place] : written) {
            // Places count shown columns on both sides, so the source column is looked up by place
            // and may have another number than the target's.
            const CVunGridCell from{cells.start.row + row, sourceColumns[place]};
            // Within one grid the target may overlap the source; a cell there already holds its
            // new text and must not be cleared.
            const bool covered = &source == this && range.Contains(from);
            if (!covered && source.IsCellEditable(from) && source.CanClearCell(from)) {
                source.SetCellText(from, {});
            }
        }
    }
    return !written.empty();
}

namespace {

constexpr const char* kDragFormat = "application/x-vun-grid-internrect";
// The cell under the mouse where the drag began: "row column".
constexpr const char* kGrabbedFormat = "application/x-vun-grid-grabbed";

}  // namespace

void CVunGrid::startDrag(Qt::DropActions /*supportedActions*/) {
    const CVunGridRange selection = GetSelection();
    if (selection.IsEmpty()) {
        return;
    }
    auto* data = new QMimeData;
    // The private format carries only the range; dropEvent() then reads the cells from the source
    // grid itself. The plain text serves other targets.
    data->setData(kDragFormat, QByteArray(selection.ToText().View().data(), selection.ToText().Len()));
    data->setText(ToQString(CopyRangeAsTabText(selection)));
    data->setData(kGrabbedFormat, QByteArray::number(m_grabbed.row) + ' ' + QByteArray::number(m_grabbed.column));
    // The drag takes ownership of the mime data, and Qt deletes the drag object after the drop.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // exec() returns only when the drag has ended. Its result is not used, since DropCells() does
    // the clearing for a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

CVunGrid* CVunGrid::DragSource(const QDropEvent& event) const {
    if (m_readOnly || !event.mimeData()->hasFormat(kDragFormat)) {
        return nullptr;
    }
    QObject* source = event.source();
    // The source may be a child widget of a grid, so its parent is tried too. A drag from another
    // program has no source object, and the result is null.
    if (source && !qobject_cast<CVunGrid*>(source)) {
        source = source->parent();
    }
    return qobject_cast<CVunGrid*>(source);
}

Qt::DropAction CVunGrid::DropAction(const QDropEvent& event, const CVunGrid& source) const {
    // Ctrl copies; Shift moves, as does any drag inside one grid; between grids the cells are copied.
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys.testFlag(Qt::ControlModifier)) {
        return Qt::CopyAction;
    }
    return keys.testFlag(Qt::ShiftModifier) || &source == this ? Qt::MoveAction : Qt::CopyAction;
}

// Accepted wherever the mouse enters, since Qt sends move events only after an accepted enter;
// dragMoveEvent() then decides cell by cell.
void CVunGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (const CVunGrid* source = DragSource(*event)) {
        event->setDropAction(DropAction(*event, *source));
        event->accept();
    } else {
        event->ignore();
    }
}

void CVunGrid::dragMoveEvent(QDragMoveEvent* event) {
    const CVunGrid* source = DragSource(*event);
    if (source && indexAt(event->position().toPoint()).isValid()) {
        event->setDropAction(DropAction(*event, *source));
        event->accept();
    } else {
        event->ignore();
    }
}

void CVunGrid::dropEvent(QDropEvent* event) {
    CVunGrid* source = DragSource(*event);
    const QModelIndex at = indexAt(event->position().toPoint());
    CVunGridRange cells;
    const QByteArray range = event->mimeData()->data(kDragFormat);
    if (!source || !at.isValid() || !cells.FromText(std::string_view(range.constData(), range.size()))) {
        event->ignore();
        return;
    }
    const bool move = DropAction(*event, *source) == Qt::MoveAction;
    CVunGridCell grabbed;
    const QList<QByteArray> grabbedAt = event->mimeData()->data(kGrabbedFormat).split(' ');
    // The text "5 2" gives row 5 and column 2. Without that format the split does not yield two
    // parts, and the cell stays at its default.
    if (grabbedAt.size() == 2) {
        grabbed = {grabbedAt[0].toInt(), grabbedAt[1].toInt()};
    }
    if (!DropCells(*source, cells, {at.row(), at.column()}, move, grabbed)) {
        Beep();
        event->ignore();
        return;
    }
    // The cells are in place and the source is cleared: the drag itself removes nothing more.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Each cell goes through SetCellText() with an empty text, so rules and hooks may still refuse it.
// The row locks are set per row and restored for the current row at the end, as in PasteRows().
void CVunGrid::ClearRange(const CVunGridRange& range) {
    for (int row = range.start.row; row <= range.end.row; ++row) {
        InitRowLocks(row);
        for (const int column : ShownColumnsOf(range)) {
            const CVunGridCell cell{row, column};
            if (IsCellEditable(cell) && CanClearCell(cell)) {
                SetCellText(cell, {});
            }
        }
    }
    const CVunGridCell current = CurrentCell();
    if (!current.IsNone()) {
        InitRowLocks(current.row);
    }
}

// False comes only from a failed range deletion in the source; records that CanDeleteRecord()
// refuses are skipped, and the result is still true.
bool CVunGrid::DeleteRows(const CVunGridRange& selection) {
    CVunGridRange range = selection;
    if (!range.IsEmpty() && IsAppendRow(range.end.row)) {
        RemoveAppendRow(true);
        // If the append row was the only one selected, the end now lies before the start and no
        // record is left to delete.
        range.end.row = std::min(range.end.row, m_recordCount - 1);
    }
    if (range.IsEmpty()) {
        return true;
    }
    if (range.GetRowCount() > 1 && m_source->CanDeleteRange()) {
        if (!m_source->DeleteRange(range)) {
            return false;
        }
        // An active source holds the records itself, so the grid takes the count from it again.
        if (m_source->IsActive()) {
            Refresh(true, true);
        }
        return true;
    }
    // Runs from the bottom up, because deleting a row renumbers those below it; the rows still to
    // come keep their numbers.
    for (int row = range.end.row; row >= range.start.row; --row) {
        if (CanDeleteRecord(row)) {
            DeleteRecord(row);
        }
    }
    return true;
}
