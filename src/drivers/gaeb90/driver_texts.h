// The texts of the GAEB 90 driver.
#pragma once

#include "drivers/gaeb/gaeb_texts.h"

namespace Gaeb90DriverMsg {
constexpr TextId BuiltInMasks{8001};  // after the name of the automatic one
constexpr TextId MaskKeys{8013};
constexpr TextId LineTooLong{8048};
constexpr TextId TooManyShortTextLines{8049};
constexpr TextId ConfirmLongOz{8058};
constexpr TextId ConfirmWithoutPrices{8088};
}  // namespace Gaeb90DriverMsg
