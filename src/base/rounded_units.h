// Commercial rounding as a count of units, for writers that make the digits themselves.
#pragma once

#include <cstdint>
#include <optional>

// What VunRound gives for 0 to 15 places, as the number of units of the last place and whether it lies below zero;
// none where that number would be 1e15 or more or the value is no finite number. A writer makes its digits from it
// without rounding twice.
struct RoundedUnits {
    std::uint64_t units;
    bool negative;
};
std::optional<RoundedUnits> VunRoundToUnits(double value, int places);
