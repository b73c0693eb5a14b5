// The window of a GAEB driver's option sheet.
#pragma once

#include "base/texts/text_table.h"
#include "drivers/gaeb/sheet_library.h"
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

// The body of KavroShowSheet. The window exists only while it is shown; without windows the values stand as they are.
template <class Dialog>
bool ShowGaebSheet(GaebSheet& values) {
    // The library has the driver's texts along with its own, and shares the driver's section of a language file.
    const TextScope scope(ThisModuleTexts(), TextScope::Current()->Name());
    return GaebSheetDialog::CanShow() ? Dialog(static_cast<typename Dialog::Values&>(values)).DoModal()
                                      : ConfirmGaebSheet(values);
}
