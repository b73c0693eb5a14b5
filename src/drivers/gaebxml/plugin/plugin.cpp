// The plug-in for GAEB DA XML.
#include "drivers/gaebxml/gaebxml_driver.h"
#include "drivers/gaebxml/ui/option_sheet.h"

std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CGAEBDAXMLExportDriver>(driverKey, ShowGaebSheet<CGAEBDAXMLExportDriverDlgSheet>);
}

std::string_view ScanExpModuleName() {
    return "KavroGaebDaXml";
}
