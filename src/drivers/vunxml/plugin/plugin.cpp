// The plug-in for the suite's own LV XML format.
#include "drivers/gaeb/sheet_library.h"
#include "drivers/vunxml/xml_driver.h"

std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CXmlExportDriver>(driverKey, GaebSheetLibrary{"KavroXmlSheet.so"});
}

std::string_view ScanExpModuleName() {
    return "KavroXml";
}
