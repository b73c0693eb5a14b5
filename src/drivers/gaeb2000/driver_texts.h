// The texts of the GAEB 2000 driver.
#pragma once

#include "drivers/gaeb/gaeb_texts.h"

namespace Gaeb2000DriverMsg {
constexpr TextId CannotCreate{5140};
}  // namespace Gaeb2000DriverMsg
