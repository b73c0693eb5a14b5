// The window "Export ÖNORM A2063": a library of its own, so that the driver in a batch run does not load Qt.
#pragma once

#include "drivers/onormxml/onormxml_sheet.h"

// True on OK. Without windows the values are only checked.
extern "C" bool KavroShowOnrmXmlSheet(OnrmXmlSheet& values);
