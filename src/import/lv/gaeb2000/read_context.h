// What the readers of GAEB 2000 elements need to know about the running import.
#pragma once

#include "lvmodel/driver/import_driver.h"
#include "lvmodel/driver/import_slots.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000 {

struct ReadContext {
    CVunLvImpDriver& driver;
    LvOzMask mask;
    bool oemTexts = false;  // the receiver wants its texts in the OEM code page

    bool IsDulm() const { return driver.GetIndex() == LvImportSlot::kDulm; }
    LvOzValue Oz(GaebNode value) const { return LvOzValue::FromTextAndMask(value.Text(), mask); }
};

}  // namespace gaeb2000
