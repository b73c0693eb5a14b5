// Creates the drivers that read GAEB DA XML files.
#pragma once

#include <memory>
#include <string_view>

#include "lvmodel/driver/import_driver.h"

// Each is null, after the out-of-memory message, when there is no room for the driver.

// Reads versions 3.0 to 3.3 and the Qvo and Dremona dialects.
std::unique_ptr<CVunLvImpDriver> CreateGAEBDAXMLImpDriver(std::string_view name);

// Reads the Siteco dialect. It has no built-in slot: the receiver registers it.
std::unique_ptr<CVunLvImpDriver> CreateSitecoImpDriver(std::string_view name);
