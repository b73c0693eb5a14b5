// The plug-in for ÖNORM A2063.
#include "base/system/proc.h"
#include "drivers/onormxml/onormxml_driver.h"
#include "drivers/onormxml/ui/option_sheet.h"
#include "platform/os/paths.h"

std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<CONRMXMLExportDriver>(driverKey, [](OnrmXmlSheet& values) {
        // The window's library is loaded only when this callback runs, so creating the driver does
        // not need it. A null function pointer gives false, the same answer as a sheet that was
        // not confirmed.
        auto* show = VunProcLoadFunction<decltype(KavroShowOnrmXmlSheet)>(os::LibraryFolder() / "KavroOnrmXmlSheet.so",
                                                                          "KavroShowOnrmXmlSheet");
        return show && show(values);
    });
}

std::string_view ScanExpModuleName() {
    return "KavroOnrmXml";
}
