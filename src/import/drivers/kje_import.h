// The LV import driver of KJEware, which reads over ODBC. It is the plug-in KavroKjeImport.so, loaded when an import
// first gets to a hand-off file, so that no other run loads ODBC.
#pragma once

#include <string_view>

#include "lvmodel/driver/import_driver.h"

// The driver, to be owned by the caller.
extern "C" CVunLvImpDriver* KavroKjeImpDriverCreate(std::string_view name);
