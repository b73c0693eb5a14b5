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

    // The driver reads the OZ of a group or position to check it before it hands the element out.
    GaebNode checkedElement;
    LvOzValue checkedOz;

    bool IsDulm() const { return driver.GetIndex() == LvImportSlot::kDulm; }
    LvOzValue Oz(GaebNode value) const { return LvOzValue::FromTextAndMask(value.Text(), mask); }
    // `value` is the OZ of `element`.
    LvOzValue OzOf(GaebNode element, GaebNode value) const { return element == checkedElement ? checkedOz : Oz(value); }
};

}  // namespace gaeb2000
