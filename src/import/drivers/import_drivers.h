// The list of the import drivers that the program has. A new format is one more line here.
#pragma once

#include "import/scan/generic/generic_import_driver.h"
#include "workbench/application/scan_app.h"

// For a bridge of one's own, which reads LV objects without a document.
LvImportDrivers AllLvImportDrivers();

// The scan import drivers and the RTF reader; the other parts are left empty.
ScanAppParts ImportParts();
