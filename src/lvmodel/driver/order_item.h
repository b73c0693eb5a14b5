// What the merchandise data of an imported order item mean for it as a position of an LV.
#pragma once

#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/position.h"

// Derives the kind of the position and, from a net price, its unit price and total. It needs its order extension, its
// OZ, quantity and unit. A unit price that is too coarse, or is for another unit, is told in a note of the driver.
void DeriveFromOrderData(CVunLvPosition& position, CVunLvDriver& driver);
