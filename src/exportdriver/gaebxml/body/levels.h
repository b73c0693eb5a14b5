// The nesting of a bill of quantities: which `BoQBody` or `Itemlist` takes the next element.
#pragma once

#include <utility>
#include <vector>

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// The groups that are open, from the `BoQ` inwards. A group gets its totals when it is closed.
class Levels {
public:
    Levels(ExportContext& context, GaebNode boq);

    // Each adds the element with its id and its part of the OZ. Null when the group above it is missing.
    GaebNode AddGroupElement(const CVunLvGruppe& group);
    GaebNode AddItemElement(std::string_view name, const CVunLvPosition& position);
    // For notes and execution descriptions. `level` is changed to the one that was tried.
    GaebNode AddTextElement(std::string_view name, int& level, std::string_view id);

    // The group that a text added at `level`, as AddTextElement left it, stands in: its place among the groups of the
    // LV and its OZ, or 0 and "LV" outside the groups.
    std::pair<std::size_t, chain> TextHolder(int level) const;

    // Passes over a group of an omitted level, whose positions belong to the group around it; false for any other.
    bool SkipOmittedGroup(const CVunLvGruppe& group);

    // Closes all groups and returns the sum of the LV.
    double Finish();

    // The last group that was closed since the last call and is finished, or null. It and all before it may be
    // written: nothing is added to them or before them any more.
    GaebNode TakeFinishedGroup() { return std::exchange(m_finished, {}); }
    // The body of the `BoQ`, which holds all groups. Null while there is none.
    GaebNode OutermostBody() const { return m_levels.front().body; }
    // A mask without group levels makes the list of the `BoQ` all of its body: no group can come before its items.
    bool HasOnlyList() const { return m_context.mask.GetGroupLevelCount() == 0; }
    // The list of the `BoQ`. Null while there is none.
    GaebNode OutermostList() const { return m_levels.front().items; }

private:
    struct Level {
        GaebNode group;  // the `BoQ` on the outermost level
        chain part;
        chain oz;                // of the group of the LV, empty for one opened for a missing level
        std::size_t number = 0;  // its place among the groups of the LV
        LvSums sums;             // as the LV states them
        bool counts = true;      // towards the sum of the level above
        GaebNode body;
        GaebNode items;
        bool hasGroups = false;
        bool hasZeroGroup = false;  // one numbered 0
        double groupSum = 0;
        double itemSum = 0;
    };

    int OpenCount() const { return static_cast<int>(m_levels.size()) - 1; }
    static GaebNode BodyOf(Level& level);
    static GaebNode ItemsOf(Level& level);

    chain GetOzPartText(std::string_view part, int level);
    GaebNode MakeGroup(Level& parent, int level, std::string_view part, std::string_view id);
    GaebNode OpenGroup(std::string_view part, std::string_view id);
    int MatchingLevels(const LvOzValue& oz, int depth) const;
    int OpenGroupsOf(const LvOzValue& oz, int depth);
    void CloseGroupsBelow(int depth);
    double Close(Level& level, int depth);
    void SeparateItemsFromGroups(Level& level, int depth);
    void RecordZeros(GaebNode group, std::string_view part, int depth);
    void WriteLevelTotals(GaebNode parent, LvSums sums, double computed, int depth) const;

    ExportContext& m_context;
    std::vector<Level> m_levels;
    int m_depth = 0;  // of the group that the last group or position went into
    int m_zeroGroups = 0;
    std::size_t m_groups = 0;
    chain m_firstZeroGroup;
    GaebNode m_finished;
};

}  // namespace gaebxml
