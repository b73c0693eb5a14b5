#include "drivers/gaeb/ui/sheet_dialog.h"

#include <QApplication>

#include "drivers/gaeb/ui/sheet_page.h"
#include "drivers/gaeb/ui/sheet_texts.h"

bool GaebSheetDialog::CanShow() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

GaebSheetDialog::GaebSheetDialog(const GaebSheet& values)
    : CVunPropertySheet(UiText(GaebSheetMsg::Caption)), m_values(values) {}

bool GaebSheetDialog::OnOK() {
    // The pages have just passed their own checks; going from one to another repeats them without harm.
    return CVunPropertySheet::OnOK() && m_values.Confirm([this](GaebSheetField field) { Focus(field); });
}

void GaebSheetDialog::Focus(GaebSheetField field) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (QWidget* control = dynamic_cast<GaebSheetPage&>(GetPage(i)).FindControl(field)) {
            FocusControl(*control);
        }
    }
}
