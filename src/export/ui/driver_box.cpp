#include "export/ui/driver_box.h"

#include <QWheelEvent>

#include "export/drivers/export_list.h"
#include "export/ui/export_ui_texts.h"
#include "framework/ui/qt_text.h"

CScanExportListComboBox::CScanExportListComboBox(CScanExportList& list) : m_list(list) {
    setObjectName("exportDriver");
    setToolTip(UiText(ExportUiMsg::DriverBox));
    setAccessibleName(toolTip());
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(20);
    // A click leaves the focus in the text.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QComboBox::textActivated, this, [this](const QString& key) { m_list.SelectDriver(ToChain(key)); });
}

void CScanExportListComboBox::FillComboBox() {
    clear();
    int selected = -1;
    for (const chain& key : m_list.GetKeys()) {
        if (m_list.IsSelected(key)) {
            selected = count();
        }
        addItem(ToQString(key));
    }
    setCurrentIndex(selected);
}

void CScanExportListComboBox::wheelEvent(QWheelEvent* event) {
    event->accept();
}
