// GAEB 90's way of writing numbers, dates, sums and private lines, turned into that of the LV model.
#pragma once

#include <span>
#include <string_view>

#include "base/gaeb90/records.h"
#include "lvmodel/objects/description.h"
#include "lvmodel/values/sums.h"

namespace gaeb90 {

// The format does not tell 0 from a blank field.
inline LvNumber UnlessZero(double value) {
    return {value, value == 0};
}

LvNumber DiscountPercent(double factor);
LvSums MakeSums(const VunLvGaebSums& sums);

// DD.MM.YY in the years 1981 to 2080, and hh:mm.
LvDateTime MakeDate(std::string_view date, std::string_view time = {});

// A text's reference to STLB-Bau stands in private lines of this type.
constexpr int kStlbRecord = 79;
LvDescriptionStamp ReadStlb(std::span<const std::string_view> lines);

// Adds every private line that has no meaning of its own.
void ReadZA(std::span<const std::string_view> lines, LvUserAttributes& attributes);

}  // namespace gaeb90
