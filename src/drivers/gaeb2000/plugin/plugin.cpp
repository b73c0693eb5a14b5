// The plug-in for GAEB 2000.
#include "base/messages.h"
#include "drivers/gaeb/sheet_library.h"
#include "drivers/gaeb2000/driver_texts.h"
#include "drivers/gaeb2000/gaeb2000_driver.h"

// Running out of memory is the one failure handled here: the user gets a message and the caller a
// null pointer. Other exceptions pass on to the caller.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    try {
        return std::make_unique<CGAEB2000ExportDriver>(driverKey, GaebSheetLibrary{"KavroGaeb2000Sheet.so"});
    } catch (const std::bad_alloc&) {
        VunMsgError(Gaeb2000DriverMsg::CannotCreate);
        return nullptr;
    }
}

std::string_view ScanExpModuleName() {
    return "KavroGaeb2000";
}
