// What the writers of a GAEB 2000 document need to know about the export as a whole.
#pragma once

#include <map>
#include <vector>

#include "exportdriver/gaeb/losses.h"
#include "exportdriver/protocol/field_cuts.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/records.h"
#include "lvmodel/values/oz_mask.h"

namespace gaeb2000_export {

struct WriteContext {
    CVunLvDriver& driver;  // converts texts and collects messages
    Losses& losses;
    LvOzMask mask{};
    std::map<chain, LvInfoEntry> catalogs{};
    int dataKind = 0;
    bool wantsShortText = true;
    bool wantsLongText = true;
    bool withPrices = false;
    bool withoutRtf = false;
    bool isDulm = false;
    // The texts of the head that were cut to their widths, as "AG DVNr (8 Zeichen)", each once. The writers see the
    // context as const.
    mutable std::vector<chain> headCuts{};
    // The texts of order items that were cut to their widths, with the items' OZs; `orderItems` counts the items.
    mutable FieldCuts itemCuts{};
    mutable std::size_t orderItems = 0;
};

}  // namespace gaeb2000_export
