// The window "Export GAEB90".
#pragma once

#include "drivers/gaeb/ui/sheet_dialog.h"
#include "drivers/gaeb90/gaeb90_sheet.h"

// Ties the shared GAEB dialog to Gaeb90Sheet through Values, the type its constructor takes.
class CGAEB90ExportDriverDlgSheet final : public GaebSheetDialog {
public:
    using Values = Gaeb90Sheet;

    explicit CGAEB90ExportDriverDlgSheet(Values& values);
};
