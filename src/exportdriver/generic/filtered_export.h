// What the answer of a driver's filter means for the object it was asked about.
#pragma once

#include "exportdriver/generic/generic_export_driver.h"

// False when the export is to stop.
template <class Send>
bool ExportFiltered(LvFilterResult filter, Send send) {
    return filter == LvFilterResult::Export ? send() : filter != LvFilterResult::Abort;
}
