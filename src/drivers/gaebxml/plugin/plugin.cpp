// The plug-in for GAEB DA XML.
#include "drivers/gaeb/sheet_library.h"
#include "drivers/gaebxml/gaebxml_driver.h"

// Creates the driver with an editor that gets its window from the sheet library named here.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CGAEBDAXMLExportDriver>(driverKey, GaebSheetLibrary{"KavroGaebDaXmlSheet.so"});
}

std::string_view ScanExpModuleName() {
    return "KavroGaebDaXml";
}
