// Where the next element of a GAEB 2000 LV goes: the groups that are open, from the LV down to the last one written.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lvmodel/values/oz_value.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// Levels count from 1. Each Add… gives the new, empty block, or the null node when its group is missing.
class GroupPath {
public:
    GroupPath() = default;
    GroupPath(GaebNode lv, int groupLevels, bool omittedLevelsAllowed);

    // Such a level has no group; what is below it goes into the group above.
    bool IsOmitted(const LvOzValue& oz, int level) const;

    // Once the block is filled, Enter makes it the innermost group.
    GaebNode AddGroup(const LvOzValue& oz);
    void Enter(const LvOzValue& oz, GaebNode group, GaebNode anchor);

    GaebNode AddPosition(std::string_view name, const LvOzValue& oz);
    // A note or an execution description. Level 0 is inside the innermost group.
    GaebNode AddText(std::string_view name, int level);
    // The group that such a text goes into: its number among the groups entered, counted from 2 so that none continues
    // a run after the LV's 0, and its OZ as shown, which is empty for the LV.
    struct Holder {
        std::size_t number = 0;
        chain oz;
    };
    Holder TextHolder(int level) const;

    // The block of the LV, which holds all groups.
    GaebNode Lv() const { return m_groups.front().element; }

private:
    struct Group {
        int level = 0;
        GaebNode element;
        GaebNode anchor;  // its elements stand in front of this; the LV has none
        chain part;       // of the OZ on its level
        Holder holder;

        GaebNode Add(std::string_view name) const;
        bool Holds(const LvOzValue& oz) const;
    };

    // Leaves the groups that are none of the OZ's, and returns the level of the one that should now be innermost.
    int LeaveForeignGroups(const LvOzValue& oz);
    const Group* TextGroup(int level) const;

    std::vector<Group> m_groups{Group{}};
    int m_groupLevels = 0;
    bool m_omittedLevelsAllowed = false;
    int m_depth = 0;  // the group levels of the last OZ, omitted ones included
    std::size_t m_entered = 1;
};

}  // namespace gaeb2000_export
