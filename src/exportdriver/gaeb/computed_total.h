// The total of an LV as its groups and positions give it, for a file that must carry one where the LV has none.
#pragma once

#include <utility>
#include <vector>

#include "lvmodel/objects/objects.h"

// A group counts with the sum that it gives, or else with the total of what it holds. An alternative, a position on
// demand without total and an omitted one count for nothing.
class ComputedTotal {
public:
    void AddGroup(const CVunLvGruppe& group);
    void AddPosition(const CVunLvPosition& position);
    // Of all that was added, the groups still open included.
    double Total();

    // A group that the last call ended, with its total; the sum it gave itself, else the one of what it holds.
    struct Closed {
        LvOzValue oz;
        double total = 0;
        bool given = false;  // the group gave its own sum
    };
    // The groups ended since the last call, innermost first.
    std::vector<Closed> TakeClosed() { return std::exchange(m_closed, {}); }

private:
    struct Open {
        LvOzValue oz;
        LvSums sums;
        bool counts = true;
        double computed = 0;
    };

    // Ends the open groups that do not hold the OZ.
    void CloseGroupsOutside(const LvOzValue& oz);
    double& Innermost();

    std::vector<Open> m_open;
    std::vector<Closed> m_closed;
    double m_total = 0;
};
