// The commands of the record grid and its context menu.
#include "framework/ui/grid/grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <ranges>

#include "framework/ui/clipboard.h"
#include "framework/ui/grid/grid_internals.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"
#include "platform/host/host.h"

// ---- Commands ----

void CVunGrid::OnEditCopy() {
    if (auto* editor = dynamic_cast<CVunEdit*>(QApplication::focusWidget()); editor && state() == EditingState) {
        editor->copy();
        return;
    }
    const WaitCursor wait;
    CurrentHost().WriteClipboard(ClipboardFormat::Text, CopyRangeAsTabText(GetSelection()).View(), false);
}

void CVunGrid::OnEditCut() {
    if (m_readOnly) {
        return;
    }
    if (auto* editor = dynamic_cast<CVunEdit*>(QApplication::focusWidget()); editor && state() == EditingState) {
        editor->cut();
        return;
    }
    OnEditCopy();
    const CVunGridRange selection = GetSelection();
    if (selection.IsRowSelection()) {
        if (m_fixedRows) {
            Beep();
            return;
        }
        DeleteRows(selection);
        if (m_recordCount > 0) {
            SetCurrentCell({std::min(selection.start.row, m_recordCount - 1), NextShownColumn(-1, false)}, false, true);
            NextInputCell(false, true, true);
        }
        return;
    }
    ClearRange(selection);
}

void CVunGrid::OnEditPaste() {
    if (m_readOnly) {
        return;
    }
    if (auto* editor = dynamic_cast<CVunEdit*>(QApplication::focusWidget()); editor && state() == EditingState) {
        editor->paste();
        return;
    }
    const WaitCursor wait;
    CVunClipboardTabText text(CVunClipboardText::CodePage::Ansi, false);
    if (!text.Open()) {
        Beep();
        return;
    }
    PasteTabText(text);
}

void CVunGrid::OnEditClear() {
    if (m_readOnly) {
        return;
    }
    if (auto* editor = dynamic_cast<CVunEdit*>(QApplication::focusWidget()); editor && state() == EditingState) {
        editor->del();
        return;
    }
    const CVunGridRange selection = GetSelection();
    if (selection.IsRowSelection()) {
        if (m_fixedRows) {
            Beep();
            return;
        }
        const WaitCursor wait;
        DeleteRows(selection);
        if (m_recordCount > 0) {
            SetCurrentCell({std::min(selection.start.row, m_recordCount - 1), NextShownColumn(-1, false)}, false, true);
            NextInputCell(false, true, true);
        }
        return;
    }
    const WaitCursor wait;
    ClearRange(selection);
}

void CVunGrid::OnInsertRow() {
    if (m_readOnly) {
        return;
    }
    const CVunGridRange selection = GetSelection();
    int row = m_recordCount;
    // Without a selection (after a click below the rows) the new row comes after the last.
    if (m_fixedRows || (!selection.IsSingleCell() && !selection.IsRowSelection() && !selection.IsEmpty())) {
        Beep();
        return;
    }
    if (!selection.IsEmpty()) {
        row = selection.start.row;
    }
    if (row < m_recordCount && LinkFlagsOf(row) == kGroupContinues) {
        Beep();
        return;
    }
    if (CanInsertRecord(row) && InsertRecord(row)) {
        SetCurrentCell({row, NextShownColumn(-1, false)}, false, true);
        NextInputCell(false, true, true);
    }
}

void CVunGrid::OnHideColumns() {
    const CVunGridRange selection = GetSelection();
    for (const int column : ShownColumnsOf(selection)) {
        if (m_flags[column] & GridColumnFlag::Hideable) {
            SetColumnFlag(column, GridColumnFlag::Hidden, true);
        }
    }
}

void CVunGrid::OnShowAllColumns() {
    for (int column = 0; column < ColumnCount(); ++column) {
        if ((m_flags[column] & GridColumnFlag::Hidden) && (m_flags[column] & GridColumnFlag::Hideable)) {
            SetColumnFlag(column, GridColumnFlag::Hidden, false);
        }
    }
}

void CVunGrid::OnStopAtInput() {
    for (const int column : ShownColumnsOf(GetSelection())) {
        if (!(m_flags[column] & GridColumnFlag::Protected)) {
            SetColumnFlags(column, m_flags[column] ^ GridColumnFlag::PassedByInput);
        }
    }
}

void CVunGrid::OnCarryForward() {
    for (const int column : ShownColumnsOf(GetSelection())) {
        if (m_flags[column] & GridColumnFlag::CarryForwardAllowed) {
            SetColumnFlags(column, m_flags[column] ^ GridColumnFlag::CarryForwardOn);
        }
    }
}

bool CVunGrid::CanCutOrClear() const {
    const CVunGridRange selection = GetSelection();
    if (m_readOnly || m_recordCount == 0 || selection.IsEmpty()) {
        return false;
    }
    const std::vector<int> columns = ShownColumnsOf(selection);
    if (selection.GetRowCount() == 1) {
        return std::ranges::any_of(columns, [this](int column) { return IsColumnEditable(column); });
    }
    return std::ranges::any_of(columns, [this](int column) { return !(m_flags[column] & GridColumnFlag::Protected); });
}

bool CVunGrid::CanPaste() const {
    if (m_readOnly || !CurrentHost().ReadClipboard(ClipboardFormat::Text)) {
        return false;
    }
    const CVunGridRange selection = GetSelection();
    return m_recordCount == 0 || selection.IsSingleCell() || selection.IsRowSelection() || CanCutOrClear();
}

std::unique_ptr<QMenu> CVunGrid::MakeContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const CVunGridRange selection = GetSelection();
    const std::vector<int> columns = ShownColumnsOf(selection);
    const auto add = [&](TextId text, void (CVunGrid::*command)(), bool enabled) {
        QAction* action = menu->addAction(UiText(text), this, command);
        action->setEnabled(enabled);
        return action;
    };
    const auto agree = [&](std::uint16_t needed, std::uint16_t flag) -> std::optional<bool> {
        std::optional<bool> found;
        for (const int column : columns) {
            if ((m_flags[column] & needed) == needed &&
                !((needed == 0) && (m_flags[column] & GridColumnFlag::Protected))) {
                const bool on = (m_flags[column] & flag) != 0;
                if (found && *found != on) {
                    return std::nullopt;
                }
                found = on;
            }
        }
        return found;
    };
    add(UiMsg::GridCut, &CVunGrid::OnEditCut, CanCutOrClear());
    add(UiMsg::GridCopy, &CVunGrid::OnEditCopy, m_recordCount > 0 && !selection.IsEmpty());
    add(UiMsg::GridPaste, &CVunGrid::OnEditPaste, CanPaste());
    add(UiMsg::GridClear, &CVunGrid::OnEditClear, CanCutOrClear());
    menu->addSeparator();
    add(UiMsg::GridInsertRow, &CVunGrid::OnInsertRow,
        !m_readOnly && !m_fixedRows && (m_recordCount == 0 || selection.IsSingleCell() || selection.IsRowSelection()));
    const bool columnSelection = selection.IsColumnSelection() && !m_readOnly;
    const std::optional<bool> passed = columnSelection ? agree(0, GridColumnFlag::PassedByInput) : std::nullopt;
    QAction* stop = add(UiMsg::GridStopAtInput, &CVunGrid::OnStopAtInput, passed.has_value());
    stop->setCheckable(true);
    stop->setChecked(passed == false);
    const std::optional<bool> carried =
        columnSelection ? agree(GridColumnFlag::CarryForwardAllowed, GridColumnFlag::CarryForwardOn) : std::nullopt;
    QAction* carry = add(UiMsg::GridCarryForward, &CVunGrid::OnCarryForward, carried.has_value());
    carry->setCheckable(true);
    carry->setChecked(carried == true);
    add(UiMsg::GridHideColumns, &CVunGrid::OnHideColumns,
        selection.IsColumnSelection() && !columns.empty() &&
            std::ranges::all_of(columns, [this](int column) { return m_flags[column] & GridColumnFlag::Hideable; }));
    add(UiMsg::GridShowAllColumns, &CVunGrid::OnShowAllColumns, std::ranges::any_of(m_flags, [](auto flags) {
            return (flags & GridColumnFlag::Hidden) && (flags & GridColumnFlag::Hideable);
        }));
    return menu;
}

void CVunGrid::wheelEvent(QWheelEvent* event) {
    // Shift and Ctrl are not the grid's: it neither pages nor scrolls sideways with them.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QTableView::wheelEvent(event);
}

void CVunGrid::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos(), event->reason() == QContextMenuEvent::Mouse);
}

void CVunGrid::ShowContextMenu(QPoint global, bool byMouse) {
    if (!EndEdit(false)) {
        return;
    }
    // A click on a cell, on a row header or on a column header.
    if (byMouse) {
        const QPoint at = viewport()->mapFromGlobal(global);
        const int row = at.x() < 0 && at.y() >= 0 ? rowAt(at.y()) : -1;
        const int column = at.y() < 0 && at.x() >= 0 ? columnAt(at.x()) : -1;
        const QModelIndex index = indexAt(at);
        const CVunGridRange selection = GetSelection();
        if (row >= 0) {
            if (!selection.IsRowSelection() || row < selection.start.row || row > selection.end.row) {
                SetSelection(CVunGridRange({row, 0}, {row, ColumnCount() - 1}), false);
            }
        } else if (column >= 0) {
            if (!selection.IsColumnSelection() || column < selection.start.column || column > selection.end.column) {
                SetSelection(CVunGridRange({0, column}, {m_recordCount - 1, column}), false);
            }
        } else if (!index.isValid()) {
            ClearSelection();
        } else if (!selection.Contains({index.row(), index.column()})) {
            SetCurrentCell({index.row(), index.column()}, false, false);
        }
    } else {
        // From the keyboard: at the bottom right of the selection, kept inside the cells, or at their top left.
        const CVunGridRange selection = GetSelection();
        QPoint corner;
        if (!selection.IsEmpty()) {
            scrollTo(IndexOf(selection.CursorCorner()));
            const QRect area = visualRect(IndexOf(selection.start))
                                   .united(visualRect(IndexOf(selection.end)))
                                   .intersected(viewport()->rect());
            corner = area.isEmpty() ? QPoint() : area.bottomRight() - QPoint(1, 1);
        }
        global = viewport()->mapToGlobal(corner);
    }
    MakeContextMenu()->exec(global);
}
