// The window of an option sheet is a library of its own, so that a driver in a batch run does not load Qt.
#pragma once

#include "drivers/gaeb/gaeb_sheet.h"

// The one function of such a library. It takes the sheet of its own driver only.
extern "C" bool KavroShowSheet(GaebSheet& values);

// The editor for a driver: loads the library when the sheet is to be shown.
struct GaebSheetLibrary {
    const char* fileName;

    bool operator()(GaebSheet& values) const;
};
