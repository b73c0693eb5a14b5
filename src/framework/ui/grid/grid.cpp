#include "framework/ui/grid/grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <numeric>
#include <optional>
#include <ranges>

#include "framework/ui/clipboard.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/grid/grid_state.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"
#include "platform/host/host.h"

namespace {

constexpr int kMaxOwnRecords = 32760;
constexpr const char* kOriginalText = "originalText";

// A refused keystroke may clear Qt's modified flag, so the editor's text is compared with the cell's.
bool IsChanged(const CVunEdit& editor) {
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

}  // namespace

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
        edit.setProperty(kOriginalText, text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto& edit = static_cast<CVunEdit&>(*editor);
        if (!IsChanged(edit)) {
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
        if (IsChanged(*edit) && !edit->IsValid(edit->GetText())) {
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

CVunGrid::CVunGrid(const GridDefinition& definition, QWidget* parent)
    : QTableView(parent), m_definition(definition), m_model(new CVunGridModel(*this)), m_buffer(definition.recordSize) {
    m_flags.reserve(definition.columns.size());
    for (const GridColumnDef& column : definition.columns) {
        m_flags.push_back(column.flags & (GridColumnFlag::Protected | GridColumnFlag::Hidden |
                                          GridColumnFlag::Hideable | GridColumnFlag::PassedByInput |
                                          GridColumnFlag::CarryForwardAllowed | GridColumnFlag::HeaderWraps));
    }
    setItemDelegate(new Delegate(*this));
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setModel(m_model);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QHeaderView::customContextMenuRequested, this,
                [this, header](QPoint at) { ShowContextMenu(header->mapToGlobal(at), true); });
    }
    // Without the focus the selection is drawn in a quiet grey.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(212, 208, 200));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    // After the view's own row selection.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this] { SnapRowSelectionToGroups(); });
    connect(verticalHeader(), &QHeaderView::sectionEntered, this, [this] { SnapRowSelectionToGroups(); });
}

CVunGrid::~CVunGrid() {
    RemoveAppendRow(false);
    if (m_layout) {
        CVunGridState* layout = std::exchange(m_layout, nullptr);
        layout->Save(true);
        layout->ForgetGrid();
    }
}

bool CVunGrid::Attach(CVunGridDb* source, CVunGridState* layout) {
    if (ColumnCount() < 1) {
        return false;
    }
    m_source = source ? source : &m_ownSource;
    for (int column = 0; column < ColumnCount(); ++column) {
        setColumnWidth(column, Column(column).width);
        setColumnHidden(column, (m_flags[column] & GridColumnFlag::Hidden) != 0);
    }
    InitFont();
    if (layout) {
        layout->Load(true);
    }
    return true;
}

void CVunGrid::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? NoEditTriggers : AnyKeyPressed | DoubleClicked | EditKeyPressed);
}

void CVunGrid::SetRowNumbers(bool shown) {
    m_rowNumbers = shown;
    emit m_model->headerDataChanged(Qt::Vertical, 0, std::max(0, m_recordCount - 1));
}

bool CVunGrid::BeginPause(bool pause, bool refresh) {
    const bool wasPaused = m_pause != nullptr;
    if (pause && !wasPaused) {
        m_pause = std::make_unique<CVunGridDbPause>(m_source->IsActive());
        m_pausedSource = std::exchange(m_source, m_pause.get());
    } else if (!pause && wasPaused) {
        m_source = std::exchange(m_pausedSource, nullptr);
        m_pause.reset();
        if (refresh && m_source->IsActive()) {
            Refresh(true, true);
        }
    }
    return wasPaused;
}

void CVunGrid::Refresh(bool keepSelection, bool cancelEdit) {
    EndEdit(cancelEdit);
    const CVunGridRange selection = GetSelection();
    const CVunGridCell current = CurrentCell();
    const int top = rowAt(0);
    // The records of an inactive source are the grid's own, also while paused: they stay.
    if (m_source->IsActive()) {
        m_recordCount = m_source->GetRecordCount();
    }
    m_model->Reset();
    if (!keepSelection || m_recordCount == 0) {
        if (m_recordCount > 0) {
            SetCurrentCell({0, NextShownColumn(-1, false)}, false, true);
        }
        return;
    }
    if (top >= 0) {
        scrollTo(m_model->index(std::min(top, m_recordCount - 1), 0), PositionAtTop);
    }
    if (!current.IsNone()) {
        SetCurrentCell({std::min(current.row, m_recordCount - 1), current.column}, false, false);
    }
    if (!selection.IsEmpty() && !selection.IsSingleCell()) {
        CVunGridRange kept = selection;
        kept.end.row = std::min(kept.end.row, m_recordCount - 1);
        kept.start.row = std::min(kept.start.row, kept.end.row);
        SetSelection(kept, false);
    }
}

void CVunGrid::SetGridFont(const QFont& font) {
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

void CVunGrid::InitFont() {
    SetGridFont(QApplication::font("QMenu"));
    Refresh(false, true);
}

// ---- Records ----

bool CVunGrid::AppendRecord(std::span<const char> data) {
    return InsertRecord(m_recordCount, data);
}

bool CVunGrid::InsertRecord(int row, std::span<const char> data) {
    const int limit = m_recordLimit > 0 ? m_recordLimit : (m_source->IsActive() ? 0 : kMaxOwnRecords);
    if (row < 0 || row > m_recordCount || (limit > 0 && m_recordCount >= limit)) {
        Beep();
        return false;
    }
    std::vector<char> record(m_definition.recordSize, 0);
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), record.size()), record.begin());
    if (!m_source->InsertRecord(row, record, data.empty())) {
        return false;
    }
    const CVunGridCell current = CurrentCell();
    const InternalUpdate update(m_internalUpdate);
    m_model->BeginInsert(row);
    if (!m_source->IsActive()) {
        m_ownRecords.insert(m_ownRecords.begin() + row, std::move(record));
    }
    ++m_recordCount;
    m_model->EndInsert();
    if (!current.IsNone() && current.row >= row) {
        SetCurrentCell({current.row + 1, current.column}, false, false);
    }
    return true;
}

bool CVunGrid::DeleteRecord(int row) {
    if (row < 0 || row >= m_recordCount || !m_source->DeleteRecord(row)) {
        return false;
    }
    const bool wasCurrent = CurrentCell().row == row;
    const InternalUpdate update(m_internalUpdate);
    m_model->BeginRemove(row);
    if (!m_source->IsActive()) {
        m_ownRecords.erase(m_ownRecords.begin() + row);
    }
    --m_recordCount;
    m_model->EndRemove();
    if (wasCurrent) {
        // The view would move on to a neighbour; the deleted row's cell is gone, and so is the current cell.
        selectionModel()->clearCurrentIndex();
    }
    return true;
}

bool CVunGrid::GetRecord(int row, std::span<char> buffer) const {
    if (row < 0 || row >= m_recordCount || std::ssize(buffer) < m_definition.recordSize) {
        return false;
    }
    if (m_source->IsActive()) {
        return m_source->GetRecord(row, buffer.first(m_definition.recordSize));
    }
    std::ranges::copy(m_ownRecords[row], buffer.begin());
    return true;
}

bool CVunGrid::PutRecord(int row, std::span<const char> data) {
    if (row < 0 || row >= m_recordCount || std::ssize(data) < m_definition.recordSize) {
        return false;
    }
    if (m_source->IsActive()) {
        if (!m_source->PutRecord(row, data.first(m_definition.recordSize))) {
            return false;
        }
    } else {
        std::copy_n(data.begin(), m_definition.recordSize, m_ownRecords[row].begin());
    }
    m_model->RowChanged(row);
    return true;
}

bool CVunGrid::SetCellText(CVunGridCell cell, std::string_view text) {
    if (cell.row < 0 || cell.row >= m_recordCount || cell.column < 0 || cell.column >= ColumnCount()) {
        return false;
    }
    const GridColumnDef& column = Column(cell.column);
    CVunEdit checker({}, GridFieldMaxLength(column));
    if (column.kind == GridColumnKind::Number || column.type == GridFieldType::Int32) {
        checker.SetCharRule("+-0123456789.,");
    }
    InitColumnEditor(cell.column, checker);
    chain value(text);
    if (!checker.IsValid(value)) {
        return false;
    }
    checker.ApplyDefault(value);
    std::vector<char> record(m_definition.recordSize);
    if (!GetRecord(cell.row, record) || (!IsInternal() && !CanChangeField(cell, value)) ||
        !SetGridFieldText(column, value, record)) {
        return false;
    }
    if (!IsInternal()) {
        OnCellChanging(cell);
    }
    if (!PutRecord(cell.row, record)) {
        return false;
    }
    if (!IsInternal()) {
        if (IsAppendRow(cell.row)) {
            m_appendRowShown = false;
            emit m_model->headerDataChanged(Qt::Vertical, cell.row, cell.row);
        }
        OnCellChanged(cell);
        FollowEditedRecord(cell, record);
    }
    return true;
}

bool CVunGrid::GetCellText(CVunGridCell cell, GridTextPurpose purpose, chain& text) const {
    if (cell.column < 0 || cell.column >= ColumnCount() || !GetRecord(cell.row, m_buffer)) {
        return false;
    }
    text = FormatGridField(Column(cell.column), m_buffer);
    OnFormatCellText(cell, m_buffer, purpose, text);
    return true;
}

void CVunGrid::RedrawRows(int first, int last) {
    for (int row = std::max(first, 0); row <= last && row < m_recordCount; ++row) {
        m_model->RowChanged(row);
    }
}

// ---- Columns ----

void CVunGrid::SetColumnFlags(int column, std::uint16_t flags) {
    const bool wasHidden = (m_flags.at(column) & GridColumnFlag::Hidden) != 0;
    const bool hidden = (flags & GridColumnFlag::Hidden) != 0;
    m_flags[column] = flags;
    if (wasHidden != hidden) {
        const CVunGridCell current = CurrentCell();
        setColumnHidden(column, hidden);
        if (hidden && current.column == column) {
            int next = NextShownColumn(column, false);
            if (next < 0) {
                next = NextShownColumn(column, true);
            }
            if (next >= 0) {
                SetCurrentCell({current.row, next}, false, false);
            }
        }
    }
    viewport()->update();
}

void CVunGrid::SetColumnFlag(int column, std::uint16_t bits, bool on) {
    SetColumnFlags(column, on ? m_flags.at(column) | bits : m_flags.at(column) & ~bits);
}

bool CVunGrid::IsColumnEditable(int column) const {
    return column < 0 || column >= ColumnCount() || (m_flags[column] & GridColumnFlag::NotEditable) == 0;
}

bool CVunGrid::IsCellEditable(CVunGridCell cell) const {
    return !m_readOnly && cell.row >= 0 && cell.row < m_recordCount && cell.column >= 0 &&
           cell.column < ColumnCount() && IsColumnEditable(cell.column);
}

bool CVunGrid::IsInputStop(int column) const {
    return IsColumnEditable(column) && (m_flags[column] & GridColumnFlag::PassedByInput) == 0;
}

int CVunGrid::ShownColumnCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_flags, [](auto flags) { return !(flags & GridColumnFlag::Hidden); }));
}

int CVunGrid::NextShownColumn(int column, bool backward) const {
    for (int next = column + (backward ? -1 : 1); next >= 0 && next < ColumnCount(); next += backward ? -1 : 1) {
        if (!(m_flags[next] & GridColumnFlag::Hidden)) {
            return next;
        }
    }
    return -1;
}

void CVunGrid::FitColumnsToWidth() {
    std::vector<int> shown;
    for (int column = NextShownColumn(-1, false); column >= 0; column = NextShownColumn(column, false)) {
        shown.push_back(column);
    }
    const int sum = std::accumulate(shown.begin(), shown.end(), 0,
                                    [this](int total, int column) { return total + columnWidth(column); });
    const int available = viewport()->width() - 1;
    if (sum == 0 || sum == available || available <= 0) {
        return;
    }
    int widest = -1;
    int given = 0;
    for (const int column : shown) {
        const int width = static_cast<int>((static_cast<long long>(columnWidth(column)) * available + sum / 2) / sum);
        setColumnWidth(column, width);
        given += width;
        if (widest < 0 || width > columnWidth(widest)) {
            widest = column;
        }
    }
    setColumnWidth(widest, columnWidth(widest) + available - given);
}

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

// ---- Clipboard ----

std::vector<int> CVunGrid::ShownColumnsOf(const CVunGridRange& range) const {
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
            if (!GetCellText({row, columns[i]}, GridTextPurpose::Copy, cell)) {
                return text;
            }
            if (i > 0) {
                text += '\t';
            }
            text += cell;
        }
        if (range.GetRowCount() > 1) {
            text += "\r\n";
        }
    }
    return text;
}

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
        int row = selection.IsEmpty() ? GetRecordCount(false) : selection.start.row;
        if (IsAppendRow(row)) {
            RemoveAppendRow(true);
        }
        if (m_fixedRows) {
            PasteRows(text, CVunGridRange({row, 0}, {row + textRows - 1, ColumnCount() - 1}));
            return;
        }
        if (selection.IsRowSelection() && !DeleteRows(selection)) {
            return;
        }
        const int first = row;
        for (int i = 0; i < textRows; ++i, ++row) {
            if (!CanInsertRecord(row) || !InsertRecord(row)) {
                break;
            }
            PasteRows(text, CVunGridRange({row, 0}, {row, ColumnCount() - 1}));
        }
        if (m_recordCount > 0) {
            SetCurrentCell({std::clamp(row - 1, std::min(first, m_recordCount - 1), m_recordCount - 1),
                            NextShownColumn(-1, false)},
                           false, true);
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
        for (int band = 0; band < rows; band += textRows) {
            for (int tile = 0; tile < columns; tile += textColumns) {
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

std::vector<std::pair<int, int>> CVunGrid::PasteRows(CVunClipboardTabText& text, const CVunGridRange& range) {
    std::vector<std::pair<int, int>> written;
    const std::vector<int> columns = ShownColumnsOf(range);
    for (int row = range.start.row; row <= range.end.row; ++row) {
        const chain* line = text.ReadLine();
        if (!line) {
            break;
        }
        InitRowLocks(row);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const CVunGridCell cell{row, columns[i]};
            if (!IsCellEditable(cell)) {
                continue;
            }
            if (SetCellText(cell, CVunClipboardTabText::GetCell(static_cast<int>(i), *line))) {
                written.emplace_back(row - range.start.row, static_cast<int>(i));
            } else {
                Beep();
            }
        }
    }
    const CVunGridCell current = CurrentCell();
    if (!current.IsNone()) {
        InitRowLocks(current.row);
    }
    return written;
}

bool CVunGrid::DropCells(CVunGrid& source, const CVunGridRange& cells, CVunGridCell hit, bool move,
                         CVunGridCell grabbed) {
    const std::vector<int> sourceColumns = source.ShownColumnsOf(cells);
    const int rows = cells.GetRowCount();
    const int columns = static_cast<int>(sourceColumns.size());
    const std::vector<int> shown = ShownColumnsOf(CVunGridRange({0, 0}, {0, ColumnCount() - 1}));
    const auto at = std::ranges::find(shown, hit.column);
    if (m_readOnly || cells.IsEmpty() || columns == 0 || hit.IsNone() || at == shown.end() || rows > m_recordCount ||
        columns > std::ssize(shown)) {
        return false;
    }
    // The grabbed cell comes to lie under the mouse, as far as the cells stay inside the grid.
    int rowOffset = 0;
    int columnOffset = 0;
    if (cells.Contains(grabbed)) {
        rowOffset = grabbed.row - cells.start.row;
        columnOffset =
            static_cast<int>(std::ranges::count_if(sourceColumns, [&](int c) { return c < grabbed.column; }));
    }
    const int top = std::clamp(hit.row - rowOffset, 0, m_recordCount - rows);
    const int left =
        std::clamp(static_cast<int>(at - shown.begin()) - columnOffset, 0, static_cast<int>(shown.size()) - columns);
    const CVunGridRange range({top, shown[left]}, {top + rows - 1, shown[left + columns - 1]});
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
            const CVunGridCell from{cells.start.row + row, sourceColumns[place]};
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
    data->setData(kDragFormat, QByteArray(selection.ToText().View().data(), selection.ToText().Len()));
    data->setText(ToQString(CopyRangeAsTabText(selection)));
    data->setData(kGrabbedFormat, QByteArray::number(m_grabbed.row) + ' ' + QByteArray::number(m_grabbed.column));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

CVunGrid* CVunGrid::DragSource(const QDropEvent& event) const {
    if (m_readOnly || !event.mimeData()->hasFormat(kDragFormat)) {
        return nullptr;
    }
    QObject* source = event.source();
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

bool CVunGrid::DeleteRows(const CVunGridRange& selection) {
    CVunGridRange range = selection;
    if (!range.IsEmpty() && IsAppendRow(range.end.row)) {
        RemoveAppendRow(true);
        range.end.row = std::min(range.end.row, m_recordCount - 1);
    }
    if (range.IsEmpty()) {
        return true;
    }
    if (range.GetRowCount() > 1 && m_source->CanDeleteRange()) {
        if (!m_source->DeleteRange(range)) {
            return false;
        }
        if (m_source->IsActive()) {
            Refresh(true, true);
        }
        return true;
    }
    for (int row = range.end.row; row >= range.start.row; --row) {
        if (CanDeleteRecord(row)) {
            DeleteRecord(row);
        }
    }
    return true;
}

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
