// The plug-in for the GAEB 90 dialect of our partner OSTREL-SOFTWARE.
#include "drivers/gaeb/sheet_library.h"
#include "drivers/gaeb90/gaeb90_driver.h"

std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CGAEB90ExportDriver>(driverKey, Gaeb90Dialect::Ostrel,
                                                 GaebSheetLibrary{"KavroGaeb90Sheet.so"});
}

std::string_view ScanExpModuleName() {
    return "KavroG90OstrelSoftware";
}
