// The ordinal number (OZ) as text: its normal form, its levels, their order and the OZ mask.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/os/trim.h"

// One text per level. There may be more of them than any format has levels, so callers check the size.
using OzParts = std::vector<chain>;

// The OZ without blanks and with single separators between its levels only, cut to fit `out`, into which the result
// looks. A separator of 0 means none.
std::string_view NormalizeOz(std::string_view text, char separator, std::span<char> out);

// The same, cut to the 50 characters of an OZ.
chain NormalizeOz(std::string_view text, char separator);

// No part is empty: a separator in a part's first place belongs to the part.
OzParts SplitOz(std::string_view text, char separator);
// The same into `parts`, whose texts are written over.
void SplitOz(std::string_view text, char separator, OzParts& parts);

// A level that the LV skips is written as underscores, or not at all.
constexpr bool IsOmittedOzPart(std::string_view part) {
    return ConsistsOf(part, '_');
}

// Whether two OZs have the same text on one level. Zeros in front of a number do not count.
bool IsSameOzPart(std::string_view left, std::string_view right);

// The first level (from 1) at which the two differ: positive when `left` is greater, negative when `right` is, 0 when
// there is none. Numbers compare by value. A list ends at its first empty part. toLevel 0 means no bound, and
// fromLevel 0 compares all levels.
int CompareOz(std::span<const chain> left, std::span<const chain> right, int fromLevel = 0, int toLevel = 0);

// "1122PPPPI" from the widths 2, 2, 4, 1: group levels, position and, with `withIndex`, the index.
// Group levels of width 0 at the start do not count.
chain BuildOzMask(std::span<const int> widths, bool withIndex);
