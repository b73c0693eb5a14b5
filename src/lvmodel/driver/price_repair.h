// Makes the imported figures of a position agree with each other. Every change is told in a note of the driver.
#pragma once

#include <string_view>

#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/position.h"

// Computes what is missing of quantity, unit price and total from the others, corrects a wrong total, and rounds the
// unit price and its shares to `decimals`. `phase` is the exchange phase that the file is read as.
void RepairPrices(CVunLvPosition& position, int decimals, int phase, CVunLvDriver& driver);

// The same for the unit price and the shares of a sub-description of the position `positionOz`.
void RepairPrices(CVunLvUB& subDescription, std::string_view positionOz, int decimals, CVunLvDriver& driver);
