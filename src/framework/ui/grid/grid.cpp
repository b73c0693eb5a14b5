/*
 * Shows fixed-size byte records as table rows and keeps view, model and record source in step. An
 * active source holds the records itself; with an inactive one the grid keeps them in
 * m_ownRecords, and m_recordCount serves both cases. Inserts and deletes ask the source first,
 * then change the grid's own state between the model's begin and end calls. A text edit in
 * SetCellText reads the whole record, changes one field of the copy and writes it back through
 * PutRecord. While BeginPause is in force, m_source points to a substitute and the real source
 * waits in m_pausedSource.
 */
#include "framework/ui/grid/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>
#include <numeric>
#include <ranges>

#include "framework/ui/grid/grid_internals.h"
#include "framework/ui/grid/grid_state.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"
#include "platform/host/host.h"

using grid_detail::InternalUpdate;
using grid_detail::kMaxOwnRecords;

CVunGrid::CVunGrid(const GridDefinition& definition, QWidget* parent)
    : QTableView(parent), m_definition(definition), m_model(new CVunGridModel(*this)), m_buffer(definition.recordSize) {
    m_flags.reserve(definition.columns.size());
    for (const GridColumnDef& column : definition.columns) {
        // These flags are a working copy that SetColumnFlags changes while the definition stays as
        // it was. Bits of the definition outside this mask are not taken over.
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
        // The layout is loaded after the widths and flags of the definition are applied; before
        // that, anything it sets on the columns would be overwritten.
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
    // The return value lets a caller put back the state it found by passing it as `pause` later.
    // Pauses are not counted: a second one changes nothing, and the first call with false ends
    // them.
    const bool wasPaused = m_pause != nullptr;
    if (pause && !wasPaused) {
        // The substitute is told whether the real source is active, because the record methods
        // choose by IsActive between the source and m_ownRecords.
        m_pause = std::make_unique<CVunGridDbPause>(m_source->IsActive());
        m_pausedSource = std::exchange(m_source, m_pause.get());
    } else if (!pause && wasPaused) {
        // m_source has to leave the substitute before m_pause destroys it.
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
        // The end is limited first, because the start is limited by it. With 5 records left, rows
        // 3 to 9 become 3 to 4, and rows 7 to 9 become the last row alone.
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
    // Attach has no refresh of its own: this one takes the record count from the new source. The
    // selection is not kept, and an open edit is cancelled.
    Refresh(false, true);
}

// ---- Records ----

bool CVunGrid::AppendRecord(std::span<const char> data) {
    return InsertRecord(m_recordCount, data);
}

bool CVunGrid::InsertRecord(int row, std::span<const char> data) {
    // A limit set on the grid counts in either case; without one, an active source is unlimited,
    // written as 0, and own records stop at kMaxOwnRecords.
    const int limit = m_recordLimit > 0 ? m_recordLimit : (m_source->IsActive() ? 0 : kMaxOwnRecords);
    if (row < 0 || row > m_recordCount || (limit > 0 && m_recordCount >= limit)) {
        Beep();
        return false;
    }
    std::vector<char> record(m_definition.recordSize, 0);
    // Short data is filled up with zero bytes and long data is cut, so a record inserted here has
    // exactly recordSize bytes. GetRecord and PutRecord rely on that when they copy own records.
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
    // The current cell stays on its record: with row 5 current, an insert at row 2 moves it to row
    // 6.
    if (!current.IsNone() && current.row >= row) {
        SetCurrentCell({current.row + 1, current.column}, false, false);
    }
    return true;
}

bool CVunGrid::DeleteRecord(int row) {
    if (row < 0 || row >= m_recordCount || !m_source->DeleteRecord(row)) {
        return false;
    }
    // Asked before the removal, during which the view picks another current cell by itself.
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
    // An edit field that is never shown does the checking: maximum length, characters and whatever
    // InitColumnEditor sets up. InitColumnEditor runs after the number rule and so has the last
    // word on it.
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
    // The order matters: the record is read into a copy, the new value may then be refused, and
    // only then is the field changed. A failure up to here leaves the stored record untouched.
    if (!GetRecord(cell.row, record) || (!IsInternal() && !CanChangeField(cell, value)) ||
        !SetGridFieldText(column, value, record)) {
        return false;
    }
    if (!IsInternal()) {
        // Told before the write, so a source that refuses the record leaves this call without an
        // OnCellChanged after it.
        OnCellChanging(cell);
    }
    if (!PutRecord(cell.row, record)) {
        return false;
    }
    if (!IsInternal()) {
        if (IsAppendRow(cell.row)) {
            // The first edit turns the append row into an ordinary record. The flag falls before
            // OnCellChanged, so the hook already finds it cleared.
            m_appendRowShown = false;
            emit m_model->headerDataChanged(Qt::Vertical, cell.row, cell.row);
        }
        OnCellChanged(cell);
        FollowEditedRecord(cell, record);
    }
    return true;
}

bool CVunGrid::GetCellText(CVunGridCell cell, GridTextPurpose purpose, chain& text) const {
    // m_buffer is reused by each call, which saves an allocation per cell; its content lasts only
    // until the next call.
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
            // The current cell should not stay in a hidden column. It goes to the next shown
            // column after it, else to the one before: hiding the last of three shown columns
            // moves it from 2 to 1. With none left it stays.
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
    // The start column itself is never returned. Starting at -1 forward finds the first shown
    // column, and -1 as the result means that there is none.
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
        // Adding sum / 2 rounds to the nearest pixel, and 64 bits hold the product.
        const int width = static_cast<int>((static_cast<long long>(columnWidth(column)) * available + sum / 2) / sum);
        setColumnWidth(column, width);
        given += width;
        if (widest < 0 || width > columnWidth(widest)) {
            widest = column;
        }
    }
    // Rounding can miss the total by a few pixels, which the widest column evens out. Three
    // columns of 50 in 200 pixels each become 67, together 201, so the first one is set to 66.
    setColumnWidth(widest, columnWidth(widest) + available - given);
}
