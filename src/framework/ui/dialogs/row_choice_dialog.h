// Lets the user pick one row of a table of texts, such as an LV of a database.
#pragma once

#include <optional>

#include "framework/ui/dialogs/dialog.h"
#include "platform/host/host.h"

class QTableWidget;

class CVunRowChoiceDlg : public CVunDialog {
public:
    explicit CVunRowChoiceDlg(const HostTable& table, QWidget* parent = nullptr);

    // After OK.
    std::size_t GetChosenRow() const { return m_chosen; }
    QTableWidget& Grid() { return *m_grid; }

private:
    void OnInitDialog() override;
    bool OnOK() override;
    void showEvent(QShowEvent* event) override;
    void FitColumns();

    const HostTable& m_table;
    QTableWidget* m_grid;
    std::size_t m_chosen = 0;
    bool m_fitted = false;
};
