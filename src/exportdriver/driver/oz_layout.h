// The widths of the levels of an OZ mask.
#pragma once

#include <string_view>

#include "exportdriver/driver_interface.h"

struct OzLayout {
    ScanExpLevelWidths widths{};  // level 1 first
    int levels = 0;               // with the position and the index
    bool hasIndex = false;

    int GroupLevels() const { return GroupLevelsOf(levels, hasIndex); }

    static int GroupLevelsOf(int levels, bool hasIndex) { return levels - 1 - (hasIndex ? 1 : 0); }
};

// Reads a mask in the GAEB 90 style, such as "1122PPPPI".
OzLayout OzMaskParse(std::string_view mask, int maxLevels = kScanExpMaxLevels);

// Whether the mask can hold all OZs that the first pass found. It may have more group levels, at the top.
bool MaskFits(const OzLayout& mask, const ScanExpOzDimRec& found);

// Whether the last level of the OZs found is to count as an index when they are written with this mask.
bool IndexFlagForMask(const ScanExpOzDimRec& found, std::string_view mask);
