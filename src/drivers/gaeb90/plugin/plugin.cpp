// The plug-in for standard GAEB 90.
#include "drivers/gaeb90/gaeb90_driver.h"
#include "drivers/gaeb90/ui/option_sheet.h"

std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CGAEB90ExportDriver>(driverKey, Gaeb90Dialect::Standard,
                                                 ShowGaebSheet<CGAEB90ExportDriverDlgSheet>);
}

std::string_view ScanExpModuleName() {
    return "KavroGaeb90";
}
