// The window "Export GAEB2000".
#pragma once

#include "drivers/gaeb/ui/sheet_dialog.h"
#include "drivers/gaeb2000/gaeb2000_sheet.h"

// Has no members of its own: the constructor only adds the pages, which are bound to the given
// Values.
class CGAEB2000ExportDriverDlgSheet final : public GaebSheetDialog {
public:
    using Values = Gaeb2000Sheet;

    explicit CGAEB2000ExportDriverDlgSheet(Values& values);
};
