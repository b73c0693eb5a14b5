// The window of a GAEB driver's option sheet.
#pragma once

#include "drivers/gaeb/gaeb_sheet.h"
#include "framework/ui/dialogs/property_sheet.h"

// A driver derives its own and adds its pages, all of them GaebSheetPage. OK runs the checks of the values.
class GaebSheetDialog : public CVunPropertySheet {
public:
    // False in a program that runs without windows.
    static bool CanShow();

protected:
    explicit GaebSheetDialog(const GaebSheet& values);

    bool OnOK() override;

private:
    void Focus(GaebSheetField field) const;

    const GaebSheet& m_values;
};

// The editor for a driver. The window exists only while it is shown; without windows the values stand as they are.
template <class Dialog>
bool ShowGaebSheet(typename Dialog::Values& values) {
    return GaebSheetDialog::CanShow() ? Dialog(values).DoModal() : ConfirmGaebSheet(values);
}
