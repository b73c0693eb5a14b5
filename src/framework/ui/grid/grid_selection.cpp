// Selection, the current cell, keys and editing of the record grid.
#include "framework/ui/grid/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <ranges>

#include "framework/ui/grid/grid_internals.h"
#include "framework/ui/grid/grid_state.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"
#include "platform/host/host.h"

using grid_detail::IsChanged;

// ---- Selection ----

CVunGridRange CVunGrid::GetSelection() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return {};
    }
    int top = m_recordCount;
    int left = ColumnCount();
    int bottom = -1;
    int right = -1;
    for (const QItemSelectionRange& part : selection) {
        top = std::min(top, part.top());
        left = std::min(left, part.left());
        bottom = std::max(bottom, part.bottom());
        right = std::max(right, part.right());
    }
    CVunGridRange range({top, left}, {bottom, right});
    const QModelIndex current = currentIndex();
    if (current.isValid() && range.Contains({current.row(), current.column()})) {
        // The current cell is where the selection went to, its anchor the opposite corner.
        range.rowsReversed = current.row() == top && bottom > top;
        range.columnsReversed = current.column() == left && right > left;
    }
    range.wholeRows = std::all_of(selection.begin(), selection.end(), [this](const QItemSelectionRange& part) {
        return part.left() <= NextShownColumn(-1, false) && part.right() >= NextShownColumn(ColumnCount(), true);
    });
    range.wholeColumns = m_recordCount > 0 && top == 0 && bottom == m_recordCount - 1 &&
                         std::all_of(selection.begin(), selection.end(), [this](const QItemSelectionRange& part) {
                             return part.top() == 0 && part.bottom() == m_recordCount - 1;
                         });
    if (range.wholeRows) {
        range.start.column = 0;
        range.end.column = ColumnCount() - 1;
    }
    if (range.IsSingleCell() || (top == bottom && left == right)) {
        range.wholeRows = range.wholeColumns = false;
    }
    return range;
}

void CVunGrid::SetSelection(const CVunGridRange& range, bool scroll) {
    if (range.IsEmpty()) {
        ClearSelection();
        return;
    }
    if (range.IsSingleCell() || m_recordCount == 0) {
        SetCurrentCell(range.start, false, scroll);
        return;
    }
    EndEdit(true);
    const CVunGridCell cursor = range.CursorCorner();
    setCurrentIndex(IndexOf(range.AnchorCorner()));
    selectionModel()->setCurrentIndex(IndexOf(cursor), QItemSelectionModel::NoUpdate);
    const QItemSelection selection(IndexOf(range.start), IndexOf(range.end));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (scroll) {
        scrollTo(IndexOf(cursor));
    }
}

CVunGridCell CVunGrid::CurrentCell() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? CVunGridCell{index.row(), index.column()} : CVunGridCell{};
}

void CVunGrid::SetCurrentCell(CVunGridCell cell, bool extend, bool scroll) {
    EndEdit(true);
    if (m_recordCount == 0 || cell.IsNone()) {
        ClearSelection();
        return;
    }
    const QModelIndex index = IndexOf(cell);
    if (extend) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::SelectCurrent);
    } else {
        // The view's own call also makes the cell the anchor of Shift and the arrow keys.
        setCurrentIndex(index);
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    if (scroll) {
        scrollTo(index);
    }
}

void CVunGrid::ClearSelection() {
    selectionModel()->clearSelection();
}

bool CVunGrid::EndEdit(bool force) {
    if (state() != EditingState) {
        return true;
    }
    auto* editor = dynamic_cast<CVunEdit*>(QApplication::focusWidget());
    if (!editor) {
        return true;
    }
    if (IsChanged(*editor) && !editor->IsValid(editor->GetText())) {
        if (!force) {
            Beep();
            return false;
        }
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    }
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool CVunGrid::NextInputCell(bool backward, bool acceptStart, bool noAppend) {
    if (ShownColumnCount() == 0) {
        return false;
    }
    if (m_recordCount == 0) {
        if (noAppend || !m_appendMode || !AddAppendRow()) {
            return false;
        }
        SetCurrentCell({0, NextShownColumn(-1, false)}, false, true);
        return true;
    }
    if (!EndEdit(false)) {
        return false;
    }
    const bool anyStop =
        std::ranges::any_of(std::views::iota(0, ColumnCount()), [this](int column) { return IsInputStop(column); });
    const bool oneCell = m_readOnly || !anyStop;
    CVunGridCell cell = CurrentCell();
    if (cell.IsNone()) {
        cell = {0, NextShownColumn(-1, false)};
        if (acceptStart || oneCell || IsInputStop(cell.column)) {
            SetCurrentCell(cell, false, true);
            return true;
        }
    } else if (acceptStart && (oneCell || IsInputStop(cell.column))) {
        SetCurrentCell(cell, false, true);
        return true;
    }
    while (true) {
        int column = NextShownColumn(cell.column, backward);
        int row = cell.row;
        if (column < 0) {
            row += backward ? -1 : 1;
            column = NextShownColumn(backward ? ColumnCount() : -1, backward);
        }
        // Leaving the last row forward opens the append row, if there may be one.
        const bool appended =
            !backward && row == m_recordCount && !noAppend && m_appendMode && !m_appendRowShown && AddAppendRow();
        if (!appended && (row < 0 || row >= m_recordCount)) {
            Beep();
            return false;
        }
        if (row != cell.row) {
            // The row's hooks run before its columns are judged.
            SetCurrentCell({row, column}, false, true);
        }
        cell = {row, column};
        if (oneCell || IsInputStop(column)) {
            SetCurrentCell(cell, false, true);
            return true;
        }
    }
}

// ---- Keys and editing ----

void CVunGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: ctrl ? OnEditCopy() : static_cast<void>(NextInputCell(false)); return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: NextInputCell(event->key() == Qt::Key_Backtab || shift); return;
        case Qt::Key_Insert: ctrl ? OnEditCopy() : (shift ? OnEditPaste() : OnInsertRow()); return;
        case Qt::Key_Delete: shift ? OnEditCut() : OnEditClear(); return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (event->modifiers() == Qt::NoModifier && MoveRowSelection(event->key())) {
                return;
            }
            break;
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_N:
            if (ctrl) {
                event->key() == Qt::Key_C   ? OnEditCopy()
                : event->key() == Qt::Key_V ? OnEditPaste()
                : event->key() == Qt::Key_X ? OnEditCut()
                                            : OnInsertRow();
                return;
            }
            break;
        default: break;
    }
    QTableView::keyPressEvent(event);
}

bool CVunGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == AllEditTriggers || trigger == CurrentChanged || trigger == SelectedClicked) {
        return QTableView::edit(index, trigger, event);
    }
    if (index.isValid() && trigger != NoEditTriggers && trigger != EditTrigger(0) &&
        (!IsCellEditable({index.row(), index.column()}) || !CanEditCell({index.row(), index.column()}))) {
        if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress &&
            !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            Beep();
        }
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

bool CVunGrid::IsHeaderMarked(int section, Qt::Orientation orientation) const {
    const CVunGridCell current = CurrentCell();
    if (current.IsNone() || current.row >= m_recordCount) {
        return false;
    }
    if (orientation == Qt::Vertical) {
        return section == current.row && !selectionModel()->isRowSelected(section, {});
    }
    return section == current.column && !selectionModel()->isColumnSelected(section, {});
}

void CVunGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    for (const QModelIndex& index : {previous, current}) {
        if (index.isValid()) {
            emit m_model->headerDataChanged(Qt::Vertical, index.row(), index.row());
            emit m_model->headerDataChanged(Qt::Horizontal, index.column(), index.column());
        }
    }
    if (IsInternal() || current.row() == previous.row()) {
        return;
    }
    if (previous.isValid() && IsAppendRow(previous.row())) {
        RemoveAppendRow(true);
    }
    if (current.isValid()) {
        InitRowLocks(current.row());
    }
    const auto cellOf = [](const QModelIndex& index) {
        return index.isValid() ? CVunGridCell{index.row(), index.column()} : CVunGridCell{};
    };
    OnCurrentRowChanged(cellOf(previous), cellOf(current));
}

QModelIndex CVunGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (action == MoveDown && m_appendMode && current.isValid() && current.row() == m_recordCount - 1 &&
        !IsAppendRow(current.row()) && AddAppendRow()) {
        return m_model->index(m_recordCount - 1, current.column());
    }
    if (action == MoveLeft && !modifiers.testFlag(Qt::ControlModifier) &&
        currentIndex().column() == NextShownColumn(-1, false)) {
        return currentIndex();
    }
    if (modifiers.testFlag(Qt::ControlModifier) && current.isValid()) {
        // Ctrl goes to the first or last shown column; up and down it leaves to Home and End.
        switch (action) {
            case MoveUp:
            case MoveDown:
            case MovePageUp:
            case MovePageDown: return current;
            case MoveLeft: return m_model->index(current.row(), NextShownColumn(-1, false));
            case MoveRight: return m_model->index(current.row(), NextShownColumn(ColumnCount(), true));
            default: break;
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void CVunGrid::InitRowLocks(int /*row*/) {
    for (std::uint16_t& flags : m_flags) {
        if (!(flags & (GridColumnFlag::Hidden | GridColumnFlag::Protected))) {
            flags &= ~GridColumnFlag::RowLocked;
        }
    }
}

void CVunGrid::RegisterLayout(CVunGridState* layout) {
    if (m_layout && m_layout != layout) {
        m_layout->Save(true);
    }
    m_layout = layout;
}

void CVunGrid::ForgetLayout(const CVunGridState* layout) {
    if (m_layout == layout) {
        m_layout = nullptr;
    }
}

void CVunGrid::Beep() const {
    if (m_beep) {
        CurrentHost().Beep();
    }
}

QModelIndex CVunGrid::IndexOf(CVunGridCell cell) const {
    return m_model->index(cell.row, cell.column);
}
