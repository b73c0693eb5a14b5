// The plug-in for SIA 451.
#include "drivers/sia451/sia451_driver.h"

// The sheet comes in as a function, which the driver calls only outside batch runs.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CSIA451ExportDriver>(driverKey, ShowSia451SheetFromLibrary);
}

std::string_view ScanExpModuleName() {
    return "KavroSIA451";
}
