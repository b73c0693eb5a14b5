// What the source files of the record grid share: the table model over the records, the cell editor, and small
// helpers. Only those files include it.
#pragma once

#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "framework/ui/controls/edit.h"
#include "framework/ui/grid/grid.h"
#include "framework/ui/qt_text.h"

namespace grid_detail {

inline constexpr int kMaxOwnRecords = 32760;
inline constexpr const char* kOriginalText = "originalText";

// A refused keystroke may clear Qt's modified flag, so the editor's text is compared with the cell's.
inline bool IsChanged(const CVunEdit& editor) {
    return editor.text() != editor.property(kOriginalText).toString();
}

class InternalUpdate {
public:
    explicit InternalUpdate(int& depth) : m_depth(depth) { ++m_depth; }
    ~InternalUpdate() { --m_depth; }
    InternalUpdate(const InternalUpdate&) = delete;
    InternalUpdate& operator=(const InternalUpdate&) = delete;

private:
    int& m_depth;
};

}  // namespace grid_detail

// The table's view of the records: every read goes to the grid, which asks its source or its own records.
class CVunGridModel : public QAbstractTableModel {
public:
    explicit CVunGridModel(CVunGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid.m_recordCount; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_grid.ColumnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const CVunGridCell cell{index.row(), index.column()};
        chain text;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_grid.GetCellText(cell, GridTextPurpose::Display, text) ? ToQString(text) : QVariant();
            case Qt::ToolTipRole: {
                // Only a text that the column cuts off, or of a cell that is not wholly in view.
                if (!m_grid.GetCellText(cell, GridTextPurpose::ToolTip, text)) {
                    return {};
                }
                const QString shown = ToQString(text);
                const int room = m_grid.columnWidth(index.column()) -
                                 2 * m_grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 6;
                const bool inView = m_grid.viewport()->rect().contains(m_grid.visualRect(index));
                return m_grid.fontMetrics().horizontalAdvance(shown) > room || !inView ? shown : QVariant();
            }
            case Qt::TextAlignmentRole:
                return m_grid.Column(index.column()).type == GridFieldType::Text
                           ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignCenter);
            default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        return role == Qt::EditRole && m_grid.SetCellText({index.row(), index.column()}, ToChain(value.toString()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!m_grid.IsReadOnly() && m_grid.IsColumnEditable(index.column())) {
            flags |= Qt::ItemIsEditable;
        }
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            // The headers of the current cell's row and column are marked, unless that row or column is selected.
            if (!m_grid.IsHeaderMarked(section, orientation)) {
                return {};
            }
            return QBrush(role == Qt::BackgroundRole ? m_grid.GetMarkBackColor() : m_grid.GetMarkTextColor());
        }
        if (role != Qt::DisplayRole) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        if (orientation == Qt::Horizontal) {
            return section < m_grid.ColumnCount() ? ToQString(m_grid.Column(section).title) : QVariant();
        }
        return m_grid.m_rowNumbers && !m_grid.IsAppendRow(section) ? QVariant(section + 1) : QVariant(QString());
    }

    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    void BeginInsert(int row) { beginInsertRows({}, row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows({}, row, row); }
    void EndRemove() { endRemoveRows(); }

private:
    CVunGrid& m_grid;
};

// Edits a cell with a field that keeps to the column's rules. A commit that they refuse beeps and leaves the edit
// open; Esc gives the cell back its text.
class CVunGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CVunGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const GridColumnDef& column = m_grid.Column(index.column());
        auto* editor = new CVunEdit({}, GridFieldMaxLength(column), parent);
        editor->setFrame(false);
        if (column.kind == GridColumnKind::Number || column.type == GridFieldType::Int32) {
            editor->SetCharRule("+-0123456789.,");
        }
        m_grid.InitColumnEditor(index.column(), *editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto& edit = static_cast<CVunEdit&>(*editor);
        const QString text = index.data(Qt::EditRole).toString();
        edit.setText(text);
        edit.setModified(false);
        edit.setProperty(grid_detail::kOriginalText, text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto& edit = static_cast<CVunEdit&>(*editor);
        if (!grid_detail::IsChanged(edit)) {
            return;
        }
        chain text = edit.GetText();
        if (!edit.IsValid(text)) {
            m_grid.Beep();
            return;
        }
        edit.ApplyDefault(text);
        if (!model->setData(index, ToQString(text), Qt::EditRole)) {
            m_grid.Beep();
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Where the user types, the current cell alone shows no selection colour: its focus frame marks it.
        if ((option.state & QStyle::State_Selected) && m_grid.hasFocus() && !m_grid.IsReadOnly() &&
            !(m_grid.ColumnFlags(index.column()) & GridColumnFlag::Protected) &&
            m_grid.CurrentCell() == CVunGridCell{index.row(), index.column()} && m_grid.GetSelection().IsSingleCell()) {
            QStyleOptionViewItem plain = option;
            plain.state &= ~QStyle::State_Selected;
            painter->fillRect(option.rect, option.palette.base());
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* edit = dynamic_cast<CVunEdit*>(object);
        if (!edit || event->type() != QEvent::KeyPress) {
            return QStyledItemDelegate::eventFilter(object, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!enter && !tab) {
            return QStyledItemDelegate::eventFilter(object, event);
        }
        if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
            // As in the grid: Ctrl+Enter copies, here the edit's selected text, and the edit stays open.
            m_grid.OnEditCopy();
            return true;
        }
        if (grid_detail::IsChanged(*edit) && !edit->IsValid(edit->GetText())) {
            m_grid.Beep();
            return true;
        }
        const bool backward = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
        emit commitData(edit);
        emit closeEditor(edit, NoHint);
        m_grid.NextInputCell(tab && backward);
        return true;
    }

private:
    CVunGrid& m_grid;
};
