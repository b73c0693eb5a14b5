// Gives alternatives and sub-descriptions the numbers that the LV left out.
#pragma once

#include <array>

#include "base/chain.h"
#include "lvmodel/values/classification.h"
#include "lvmodel/values/oz_mask.h"

// One object serves one export and sees its elements in order.
class LvExportNumbering {
public:
    // The Zuordnungszahl of a group or position on that OZ level.
    void NumberZuordnung(LvAusfArt& kind, int level);

    void BeginPosition() { m_subDescriptions = 0; }
    void NumberUB(chain& number);

private:
    static constexpr int kClosed = -1;

    // A base execution with its alternatives so far.
    struct OpenGroup {
        int group = 0;
        int member = kClosed;
    };

    std::array<OpenGroup, LvOzMask::kMaxLevels> m_levels;
    int m_highestGroup = 0;
    int m_subDescriptions = 0;
};
