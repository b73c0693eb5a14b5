#include "exportdriver/exporter/numbering.h"

#include <algorithm>
#include <limits>

namespace {

// The numbers come from the LV, and may be the largest there is.
int Increment(int& number) {
    return number < std::numeric_limits<int>::max() ? ++number : number;
}

}  // namespace

void LvExportNumbering::NumberZuordnung(LvAusfArt& kind, int level) {
    if (level < 1 || level > std::ssize(m_levels)) {
        return;
    }
    OpenGroup& open = m_levels[level - 1];
    if (kind.kind == LvAusfArt::Kind::Normal) {
        open.member = kClosed;
        return;
    }
    if (kind.group != 0) {
        open = {kind.group, kind.number};
        m_highestGroup = std::max(m_highestGroup, kind.group);
        return;
    }
    // Base executions in a row belong together: the alternatives behind them replace them all.
    if (open.member < 0 || (open.member > 0 && kind.IsBase())) {
        open = {Increment(m_highestGroup), 0};
    }
    kind.group = open.group;
    kind.number = kind.IsBase() ? 0 : Increment(open.member);
}

void LvExportNumbering::NumberUB(chain& number) {
    if (const int given = number.ToInt(); given != 0) {
        m_subDescriptions = given;
    } else {
        number = chain(Increment(m_subDescriptions));
    }
}
