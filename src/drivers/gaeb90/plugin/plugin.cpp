// The plug-in for standard GAEB 90.
#include "drivers/gaeb/sheet_library.h"
#include "drivers/gaeb90/gaeb90_driver.h"

// The dialect passed here is what sets the driver apart from the partner's; driver class and sheet
// library are the same.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CGAEB90ExportDriver>(driverKey, Gaeb90Dialect::Standard,
                                                 GaebSheetLibrary{"KavroGaeb90Sheet.so"});
}

std::string_view ScanExpModuleName() {
    return "KavroGaeb90";
}
