/*
 * Turns an OZ mask into level widths and compares them with the levels found. Levels are matched
 * from the position upwards, so additional group levels of a mask stand at its top. Parsing stops
 * without an error at the first character that does not fit.
 */
#include "exportdriver/driver/oz_layout.h"

#include <algorithm>

#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

// Makes the run of that letter at the start of the mask the next level.
bool TakeRun(std::string_view& mask, char letter, int maxLevels, OzLayout& layout) {
    const auto end = std::ranges::find_if(mask, [letter](char c) { return AnsiUpper(c) != letter; });
    const int width = static_cast<int>(end - mask.begin());
    if (width == 0 || layout.levels >= maxLevels) {
        return false;
    }
    layout.widths[layout.levels++] = width;
    mask.remove_prefix(width);
    return true;
}

}  // namespace

OzLayout OzMaskParse(std::string_view mask, int maxLevels) {
    maxLevels = std::min(maxLevels, kScanExpMaxLevels);
    OzLayout layout;
    for (mask = WithoutLeadingBlanks(mask); !mask.empty() && mask[0] >= '1' && mask[0] <= '9'; mask.remove_prefix(1)) {
        const int level = mask[0] - '0';
        if (level > maxLevels) {
            return layout;
        }
        // A digit lower than the level reached is passed over. "1122PPPPI" gives the widths 2, 2,
        // 4 and 1: 4 levels, 2 of them groups.
        if (level >= layout.levels) {
            layout.levels = level;
            ++layout.widths[level - 1];
        }
    }
    layout.hasIndex = TakeRun(mask, 'P', maxLevels, layout) && TakeRun(mask, 'I', maxLevels, layout);
    return layout;
}

bool MaskFits(const OzLayout& mask, const ScanExpOzDimRec& found) {
    const int added = mask.GroupLevels() - OzLayout::GroupLevelsOf(found.levels, found.hasIndex);
    if (added < 0 || (found.hasIndex && !mask.hasIndex) || found.levels + added > kScanExpMaxLevels) {
        return false;
    }
    // Found widths 2 and 4 fit "1122PPPP": `added` is 1, so the 2 is held against the second group
    // and the 4 against the position.
    for (int level = 0; level < found.levels; ++level) {
        if (mask.widths[level + added] < found.widths[level]) {
            return false;
        }
    }
    return true;
}

bool IndexFlagForMask(const ScanExpOzDimRec& found, std::string_view mask) {
    const OzLayout layout = OzMaskParse(mask);
    const int foundGroupLevels = OzLayout::GroupLevelsOf(found.levels, found.hasIndex);
    if (foundGroupLevels == layout.GroupLevels()) {
        return found.hasIndex;
    }
    // Three levels found without an index have 2 group levels; under "11PPPPI", which has 1, the
    // last of them becomes the index.
    return foundGroupLevels > layout.GroupLevels() && layout.hasIndex;
}
