// Hands the workbench the import drivers and the export side.
#pragma once

#include "workbench/application/scan_app.h"

// Everything but the window.
ScanAppParts MakeAppParts();
