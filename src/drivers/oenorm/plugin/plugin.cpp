// The plug-in for ÖNORM B 2062 and B 2063.
#include "base/system/proc.h"
#include "drivers/oenorm/oenorm_driver.h"
#include "drivers/oenorm/ui/show_sheet.h"
#include "platform/os/paths.h"

// Builds the export driver with a callback that loads the option sheet's library only when the
// sheet is to be shown. If the function can't be loaded, the callback returns false, just like a
// cancelled sheet.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<COenormExportDriver>(driverKey, [](OenormSheet& sheet) {
        auto* show = VunProcLoadFunction<decltype(KavroShowOenormSheet)>(os::LibraryFolder() / "KavroOenormSheet.so",
                                                                         "KavroShowOenormSheet");
        return show && show(sheet);
    });
}

std::string_view ScanExpModuleName() {
    return "KavroOenorm";
}
