// The append row, carry forward, record groups and the following of an edited record.
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <ranges>

#include "framework/ui/grid/grid.h"

// Turning the mode on adds the row at once only when the grid is empty and has the focus;
// otherwise the first focus or a click below the rows does it. Turning it off takes a shown append
// row away first.
void CVunGrid::SetAppendMode(bool on) {
    if (on && !m_appendMode) {
        m_appendMode = true;
        if (hasFocus() && m_recordCount == 0) {
            AddAppendRow();
        }
    } else if (!on && m_appendMode) {
        if (m_appendRowShown) {
            RemoveAppendRow(true);
        }
        m_appendMode = false;
    }
}

// False leaves no new row behind for the caller to move to. The check of m_appendRowShown keeps
// the grid to one append row at a time, and a record limit of 3 refuses it once 3 records are
// there.
bool CVunGrid::AddAppendRow() {
    const int limit = m_recordLimit > 0 ? m_recordLimit : 0;
    if (m_readOnly || m_fixedRows || (limit > 0 && m_recordCount >= limit) || m_appendRowShown) {
        return false;
    }
    // The count before appending is the number the new record will get: with 3 records, 0 to 2,
    // the append row is row 3. Column 0 stands in when no column is shown.
    const CVunGridCell cell{m_recordCount, std::max(NextShownColumn(-1, false), 0)};
    if (!CanAddAppendRow(cell) || !AppendRecord()) {
        return false;
    }
    // The fields are filled before the flag is set, so IsAppendRow() is still false for the row
    // during CarryForward().
    CarryForward(cell);
    m_appendRowShown = true;
    // Setting the flag alone notifies no view; this signal makes the row header fetch its data
    // again.
    emit model()->headerDataChanged(Qt::Vertical, cell.row, cell.row);
    OnAppendRowAdded(cell);
    return true;
}

void CVunGrid::RemoveAppendRow(bool redraw) {
    if (!m_appendRowShown) {
        return;
    }
    const CVunGridCell cell{m_recordCount - 1, std::max(NextShownColumn(-1, false), 0)};
    if (!CanRemoveAppendRow(cell)) {
        return;
    }
    // Qt redraws on every change; `redraw` matters only to a grid that keeps its painting back.
    static_cast<void>(redraw);
    // The flag goes first, so that DeleteRecord() sees an ordinary record, and comes back when the
    // deletion fails, so that flag and row stay in step.
    m_appendRowShown = false;
    if (!DeleteRecord(cell.row)) {
        m_appendRowShown = true;
        return;
    }
    OnAppendRowRemoved(cell);
}

void CVunGrid::CarryForward(CVunGridCell cell) {
    const auto carries = [this](int column) { return (m_flags[column] & GridColumnFlag::CarryForwardOn) != 0; };
    const auto columns = std::views::iota(0, ColumnCount());
    if (std::ranges::none_of(columns, carries)) {
        return;
    }
    // One row serves as the source for all columns. For a new row 7 whose candidates 6 and 5 are
    // refused by the hook, it is row 4; when every row above is refused, nothing is carried.
    int source = cell.row - 1;
    while (source >= 0 && !IsCarryForwardSource(cell, {source, cell.column})) {
        --source;
    }
    if (source < 0) {
        return;
    }
    // The row locks in m_flags hold for one row at a time, so they must be set for the target row
    // before the loop tests NotEditable.
    InitRowLocks(cell.row);
    for (const int column : columns) {
        if (!carries(column) || (m_flags[column] & GridColumnFlag::NotEditable) != 0) {
            continue;
        }
        const CVunGridCell target{cell.row, column};
        const CVunGridCell from{source, column};
        chain text;
        // A cell that the hook rules out or that cannot be read is skipped silently; only a text
        // the target refuses beeps, and the remaining columns are still filled.
        if (CanCarryForwardCell(target, from) && GetCellText(from, GridTextPurpose::Display, text) &&
            !SetCellText(target, text)) {
            Beep();
        }
    }
}

// Reads the whole record on each call, so a walk through a group costs one read per row. A record
// that cannot be read counts as standing alone.
int CVunGrid::LinkFlagsOf(int row) {
    std::vector<char> record(m_definition.recordSize);
    return GetRecord(row, record) ? GetRecordLinkFlags({row, 0}, record) : 0;
}

// The rows are first clamped to the existing records, which alone can make the result true. If row
// 3 starts a group and rows 4 and 5 continue it, a range of row 4 becomes rows 3 to 5.
bool CVunGrid::ExtendToRecordGroups(CVunGridRange& range) {
    if (range.IsEmpty() || m_recordCount == 0) {
        return false;
    }
    const CVunGridRange before = range;
    const auto clamp = [this](int row) { return std::clamp(row, 0, m_recordCount - 1); };
    int first = clamp(range.start.row);
    int last = clamp(range.end.row);
    if (LinkFlagsOf(first) != 0) {
        while (first > 0 && LinkFlagsOf(first) == kGroupContinues) {
            --first;
        }
    }
    // A last record that stands alone is not extended, whatever the flags of the record after it.
    if (LinkFlagsOf(last) != 0) {
        while (last + 1 < m_recordCount && LinkFlagsOf(last + 1) == kGroupContinues) {
            ++last;
        }
    }
    range.start.row = first;
    range.end.row = last;
    return range != before;
}

// False means there was no row selection to move or no records. Up counts from the first selected
// row and Down from the last: with rows 4 to 6 selected, Down aims at row 7, and if a group runs
// from 7 to 9, all three get selected.
bool CVunGrid::MoveRowSelection(int key) {
    const CVunGridRange selection = GetSelection();
    if (!selection.IsRowSelection() || m_recordCount == 0) {
        return false;
    }
    int row = 0;
    switch (key) {
        case Qt::Key_Up: row = selection.start.row - 1; break;
        case Qt::Key_Down: row = selection.end.row + 1; break;
        default: {
            // One row less than fits, at least one: a viewport 200 high with rows of 20 moves by
            // 9. The inner maximum prevents a division by zero when row 0 has no height.
            const int page = std::max(viewport()->height() / std::max(rowHeight(0), 1) - 1, 1);
            row = key == Qt::Key_PageUp ? selection.start.row - page : selection.end.row + page;
        }
    }
    row = std::clamp(row, 0, m_recordCount - 1);
    CVunGridRange target({row, 0}, {row, ColumnCount() - 1});
    target.wholeRows = true;
    ExtendToRecordGroups(target);
    target.rowsReversed = key == Qt::Key_Up || key == Qt::Key_PageUp;
    SetSelection(target, true);
    return true;
}

void CVunGrid::SnapRowSelectionToGroups() {
    CVunGridRange selection = GetSelection();
    if (selection.IsRowSelection() && ExtendToRecordGroups(selection)) {
        SetSelection(selection, false);
    }
}

void CVunGrid::FollowEditedRecord(CVunGridCell cell, std::span<const char> edited) {
    if (!FollowsEditsInColumn(cell.column) || !m_source->IsActive()) {
        return;
    }
    std::vector<char> record(edited.begin(), edited.end());
    // A span shorter than a record, such as the empty default, is replaced by the record as it now
    // stands in the cell's row.
    if (std::ssize(record) < m_definition.recordSize) {
        record.resize(m_definition.recordSize);
        if (!GetRecord(cell.row, record)) {
            return;
        }
    }
    CVunGridCell found = m_source->FindRecord(record);
    // A negative row means the record was not found; the same row means it did not move. Neither
    // needs a reload.
    if (found.row < 0 || found.row == cell.row) {
        return;
    }
    if (found.column < 0) {
        found.column = cell.column;
    }
    // The edit that led here is still being closed.
    QMetaObject::invokeMethod(
        this,
        [this, found] {
            // The record count may differ after the reload, so the position found earlier is
            // checked again before it is used.
            RemoveAppendRow(true);
            Refresh(false, true);
            if (found.row < m_recordCount && found.column < ColumnCount()) {
                SetCurrentCell(found, false, true);
            }
        },
        Qt::QueuedConnection);
}

void CVunGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The exchange comes first in the condition, so the first focus uses up the chance even when
    // no row is added then.
    if (std::exchange(m_firstFocus, false) && m_appendMode && m_recordCount == 0 && AddAppendRow()) {
        SetCurrentCell({0, NextShownColumn(-1, false)}, false, true);
    }
}

void CVunGrid::mousePressEvent(QMouseEvent* event) {
    const int lastBottom =
        m_recordCount > 0 ? rowViewportPosition(m_recordCount - 1) + rowHeight(m_recordCount - 1) : 0;
    // EndEdit() and AddAppendRow() change things, so they come last, after the tests of mode,
    // button and position. In an empty grid lastBottom is 0 and any click at or below the top edge
    // counts. If the open edit refuses to close, the press is handled as an ordinary one.
    if (m_appendMode && event->button() == Qt::LeftButton && event->position().y() >= lastBottom &&
        !IsAppendRow(m_recordCount - 1) && EndEdit(false) && AddAppendRow()) {
        SetCurrentCell({m_recordCount - 1, NextShownColumn(-1, false)}, false, true);
        // The first shown column may not take input, so this moves on from there to a cell that
        // does, or stays if it already does.
        NextInputCell(false, true);
        return;
    }
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_grabbed = pressed.isValid() ? CVunGridCell{pressed.row(), pressed.column()} : CVunGridCell{};
    QTableView::mousePressEvent(event);
}
