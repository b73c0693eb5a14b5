// The window "Export XML".
#pragma once

#include "drivers/gaeb/ui/sheet_dialog.h"
#include "drivers/vunxml/xml_sheet.h"

// Its pages edit the given values in place, so these must outlive the window.
class CXmlExportDriverDlgSheet final : public GaebSheetDialog {
public:
    using Values = XmlSheet;

    explicit CXmlExportDriverDlgSheet(Values& values);
};
