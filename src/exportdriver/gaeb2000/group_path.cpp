/*
 * Keeps the open groups as a stack with the LV at the bottom. Each OZ that comes in first pops the
 * groups it does not belong to, and the new block goes into the group then on top. A new group
 * joins the stack only through Enter, after its block is filled.
 */
#include "exportdriver/gaeb2000/group_path.h"

#include <algorithm>

#include "base/strings.h"
#include "scanline/oz.h"

namespace gaeb2000_export {

GaebNode GroupPath::Group::Add(std::string_view name) const {
    return anchor ? element.AddChildBefore(name, anchor) : element.AddChild(name);
}

bool GroupPath::Group::Holds(const LvOzValue& oz) const {
    return level == 0 || IsSameOzPart(part, oz.GetLevelText(level, true));
}

GroupPath::GroupPath(GaebNode lv, int groupLevels, bool omittedLevelsAllowed)
    : m_groups{{0, lv, {}}}, m_groupLevels(groupLevels), m_omittedLevelsAllowed(omittedLevelsAllowed) {}

bool GroupPath::IsOmitted(const LvOzValue& oz, int level) const {
    return m_omittedLevelsAllowed && IsOmittedOzPart(oz.GetLevelText(level));
}

int GroupPath::LeaveForeignGroups(const LvOzValue& oz) {
    m_depth = std::max(oz.LevelsWithoutIndex() - 1, 0);
    int parentLevel = m_depth;
    // With level 2 omitted, a position on level 3 has depth 2 but parent level 1.
    while (parentLevel > 0 && IsOmitted(oz, parentLevel)) {
        --parentLevel;
    }
    // The LV has level 0 and holds every OZ, so the stack never runs empty.
    while (m_groups.back().level > parentLevel || !m_groups.back().Holds(oz)) {
        m_groups.pop_back();
    }
    return parentLevel;
}

GaebNode GroupPath::AddGroup(const LvOzValue& oz) {
    const int parentLevel = LeaveForeignGroups(oz);
    // A group needs its exact parent: with only 01 open, 01.03.01 gives null, while position
    // 01.03.0010 would go into 01.
    return m_groups.back().level == parentLevel ? m_groups.back().Add("LVBereich") : GaebNode();
}

void GroupPath::Enter(const LvOzValue& oz, GaebNode group, GaebNode anchor) {
    m_groups.push_back({oz.levels, group, anchor, oz.GetLevelText(oz.levels, true), {++m_entered, oz.GetShownText()}});
    m_depth = oz.levels;
}

// Its OZ tells a position's place even where a group was never written, so only one beyond the mask has none.
GaebNode GroupPath::AddPosition(std::string_view name, const LvOzValue& oz) {
    if (oz.LevelsWithoutIndex() > m_groupLevels + 1) {
        return {};
    }
    LeaveForeignGroups(oz);
    return m_groups.back().Add(name);
}

GaebNode GroupPath::AddText(std::string_view name, int level) {
    const Group* group = TextGroup(level);
    return group ? group->Add(name) : GaebNode();
}

GroupPath::Holder GroupPath::TextHolder(int level) const {
    const Group* group = TextGroup(level);
    return group ? group->holder : Holder();
}

// The pointer is valid until the stack changes. With 01 and 01.02 open under four group levels,
// level 2 gives 01, level 3 gives 01.02 and level 4 gives null.
const GroupPath::Group* GroupPath::TextGroup(int level) const {
    if (level <= 0 || level == m_groupLevels + 1) {
        return &m_groups.back();
    }
    if (level > m_depth + 1) {
        return nullptr;
    }
    return &*std::find_if(m_groups.rbegin(), m_groups.rend(),
                          [level](const Group& group) { return group.level < level; });
}

}  // namespace gaeb2000_export
