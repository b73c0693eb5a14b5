/*
 * Shows the rows of a table in a read-only grid and keeps the index of the one the user picks. The
 * constructor copies the texts into the grid, the first show spreads the column widths, and OnOK
 * accepts only a selection that lies within one row.
 */
#include "framework/ui/dialogs/row_choice_dialog.h"

#include <QHeaderView>
#include <QTableWidget>
#include <numeric>
#include <set>
#include <utility>

#include "platform/os/code_page.h"

// m_table stays a reference and FitColumns reads it on the first show, so the table has to live at
// least until then.
CVunRowChoiceDlg::CVunRowChoiceDlg(const HostTable& table, QWidget* parent)
    : CVunDialog(ToQString(table.caption), parent),
      m_table(table),
      m_grid(new QTableWidget(static_cast<int>(table.rows.size()), static_cast<int>(table.columns.size()))) {
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->verticalHeader()->hide();
    QStringList titles;
    for (const HostTable::Column& column : table.columns) {
        titles << ToQString(column.title);
    }
    m_grid->setHorizontalHeaderLabels(titles);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // A short row leaves its last cells without an item; texts beyond the last column are
        // dropped.
        for (std::size_t column = 0; column < table.rows[row].size() && column < table.columns.size(); ++column) {
            m_grid->setItem(static_cast<int>(row), static_cast<int>(column),
                            new QTableWidgetItem(ToQString(table.rows[row][column])));
        }
    }
    Body().addWidget(m_grid);
    // 408 x 287 dialog units of the partner's dialog.
    resize(612, 466);
}

void CVunRowChoiceDlg::OnInitDialog() {
    if (m_grid->rowCount() > 0) {
        m_grid->selectRow(0);
    }
    m_grid->setFocus();
}

// Only a shown grid has its final width.
void CVunRowChoiceDlg::showEvent(QShowEvent* event) {
    CVunDialog::showEvent(event);
    if (!std::exchange(m_fitted, true)) {
        FitColumns();
    }
}

// The widths are spread over the grid in proportion; the last column keeps the grid filled when the dialog grows.
void CVunRowChoiceDlg::FitColumns() {
    const int total = std::accumulate(m_table.columns.begin(), m_table.columns.end(), 0,
                                      [](int sum, const HostTable::Column& column) { return sum + column.width; });
    const int room = m_grid->viewport()->width();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t column = 0; column < m_table.columns.size() && total > 0; ++column) {
        // Widths 100, 200 and 100 in a viewport of 600 pixels become 150, 300 and 150. The
        // division rounds down, and the stretched last section takes up the rest.
        m_grid->setColumnWidth(static_cast<int>(column), room * m_table.columns[column].width / total);
    }
}

// Several cells of one row are one choice; cells of two rows are none.
bool CVunRowChoiceDlg::OnOK() {
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : m_grid->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            // Cells picked apart from each other come as separate ranges; the set merges them, so
            // two ranges in row 4 still count as one row.
            rows.insert(row);
        }
    }
    if (rows.size() != 1) {
        return RefuseInput(*m_grid, Msg::Verbatim, "Bitte einen Datensatz auswählen!"_ansi);
    }
    m_chosen = static_cast<std::size_t>(*rows.begin());
    return true;
}
