// The window "Export GAEB DA XML".
#pragma once

#include "drivers/gaeb/ui/sheet_dialog.h"
#include "drivers/gaebxml/gaebxml_sheet.h"

class CGAEBDAXMLExportDriverDlgSheet final : public GaebSheetDialog {
public:
    using Values = GaebXmlSheet;

    explicit CGAEBDAXMLExportDriverDlgSheet(Values& values);
};
