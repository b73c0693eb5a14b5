// The list of export drivers on the toolbar.
#pragma once

#include <QComboBox>

class CScanExportList;

// Choosing an entry selects that driver. It shows no entry while none is selected.
class CScanExportListComboBox final : public QComboBox {
public:
    explicit CScanExportListComboBox(CScanExportList& list);

    void FillComboBox();

protected:
    // Scrolling through the text must not change the driver by accident.
    void wheelEvent(QWheelEvent* event) override;

private:
    CScanExportList& m_list;
};
