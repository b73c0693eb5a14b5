// The LV import driver of ÖNORM A2063. It is the plug-in KavroOnrmXmlImport.so, loaded when an import first gets to
// it. Its reader reads the common file without Xerces-C and loads that only for what it leaves, so a plug-in of its
// own keeps Xerces-C and its libraries out of such a run.
#pragma once

#include <string_view>

#include "lvmodel/driver/import_driver.h"

// The driver, to be owned by the caller.
extern "C" CVunLvImpDriver* KavroOnrmXmlImpDriverCreate(std::string_view name);
