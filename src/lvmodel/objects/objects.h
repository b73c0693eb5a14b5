// All seven kinds of LV object, for code that handles a whole LV.
#pragma once

#include "lvmodel/objects/group.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"
