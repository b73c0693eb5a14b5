// The dialog in which the user chooses the colours of the marks.
#pragma once

#include <vector>

#include "framework/ui/dialogs/dialog.h"
#include "workbench/markers/color_table.h"

class QCheckBox;
class QTreeWidget;

// Works on a copy of the user's colours; OK hands it to the table.
class CScanColorsDlg final : public CVunDialog {
public:
    explicit CScanColorsDlg(ScanColorTable& table, QWidget* parent = nullptr);

private:
    bool OnOK() override;

    void FillList();
    QWidget* MakeButtons();
    void ChooseColor(ScanColor ScanColorEntry::*which);
    void ShowSamples();

    ScanColorTable& m_table;
    ScanPalette m_colors;
    QCheckBox* m_useUserColors;
    QTreeWidget* m_list;
    std::vector<std::vector<int>> m_rowGroups;  // the colour groups of each row
};
