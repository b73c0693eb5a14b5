// The plug-in for the PDF export.
#include "base/messages.h"
#include "drivers/pdf/pdf_driver.h"

// Running out of memory is reported here and yields null, so the result needs a test; other
// exceptions pass through.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    try {
        return std::make_unique<CLuLExportDriver>(driverKey, ShowPdfSheetFromLibrary);
    } catch (const std::bad_alloc&) {
        VunMsgMemError();
        return nullptr;
    }
}

std::string_view ScanExpModuleName() {
    return "KavroLuL";
}
