#include "export/ui/driver_box.h"

#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "export/drivers/export_list.h"
#include "export/ui/export_ui_texts.h"
#include "framework/ui/qt_text.h"

namespace {

// The style makes a row of the list as high as the letters: the dots of "ÖNORM" would stand above it, cut off.
class RoomyRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        size.setHeight(std::max(size.height(), metrics.boundingRect(QStringLiteral(u"ÄÖÜÂ")).height()) +
                       metrics.height() / 3);
        return size;
    }
};

}  // namespace

CScanExportListComboBox::CScanExportListComboBox(CScanExportList& list) : m_list(list) {
    setObjectName("exportDriver");
    setToolTip(UiText(ExportUiMsg::DriverBox));
    setAccessibleName(toolTip());
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(20);
    setItemDelegate(new RoomyRowDelegate(this));
    // The box itself is as high as its frame around the letters: a little more keeps the dots of "Ö" inside.
    setMinimumHeight(sizeHint().height() + fontMetrics().height() / 4);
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
