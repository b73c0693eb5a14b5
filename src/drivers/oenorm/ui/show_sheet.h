// The one function of the library that shows the option sheet "Export ÖNORM B2062/2063", loaded only to show it.
#pragma once

#include "drivers/oenorm/oenorm_options.h"

// True when the user has left the sheet with OK and its checks have agreed.
extern "C" bool KavroShowOenormSheet(OenormSheet& values);
