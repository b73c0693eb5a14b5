#include "drivers/gaeb/sheet_library.h"

#include "base/system/proc.h"
#include "platform/os/paths.h"

bool GaebSheetLibrary::operator()(GaebSheet& values) const {
    auto* show = VunProcLoadFunction<decltype(KavroShowSheet)>(os::LibraryFolder() / fileName, "KavroShowSheet");
    return show && show(values);
}
