// Finds the LV elements in a GAEB DA XML tree, and their ordinal numbers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lvmodel/driver/driver.h"
#include "lvmodel/values/oz_mask.h"
#include "lvmodel/values/oz_value.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// An element that the walk comes upon, and where. A file holds one for each of its elements, so it is kept small:
// no element lies deeper than the tree allows, and no group level deeper than its element.
struct WalkStep {
    GaebNode element;
    const char* name = nullptr;
    std::uint32_t nameLength = 0;
    std::uint8_t depth = 0;
    std::uint8_t groupLevel = 1;
    bool inItemlist = false;
};
static_assert(kGaebMaxDepth < 255, "a step's depth and group level are bytes");

// The lists that a walk of a large file makes hold an entry for each of its elements. They grow in blocks, so that
// they neither copy themselves as they grow nor keep room to spare.
using WalkSteps = std::deque<WalkStep>;
using ElementList = std::deque<GaebNode>;

}  // namespace gaebxml

// Walks the elements below a start element in document order. It does not enter descriptions, which are most of a file
// and hold nothing but text.
class CVunLvGAEBDAXMLIterObj {
public:
    explicit CVunLvGAEBDAXMLIterObj(GaebNode start = {}) : m_start(start), m_element(start), m_name(start.Name()) {}
    // Takes the steps of an earlier walk of the same tree instead, which hold the elements that the walk is to come
    // upon; they must outlive the walker, and no element they name may be renamed meanwhile.
    explicit CVunLvGAEBDAXMLIterObj(const gaebxml::WalkSteps& steps) : m_steps(&steps) {}

    // Moves to the first or next element; false at the end.
    bool Next();
    // Makes the next step pass over all that lies in the current element.
    void SkipContent() { m_skipContent = true; }

    GaebNode Element() const { return m_element; }
    // The element's name, asked of the tree once at each step. The walk takes it that no reader renames or removes
    // the element that it stands on.
    std::string_view Name() const { return m_name; }
    // How far below the start the element lies; 1 for a child of the start.
    int Depth() const { return m_depth; }
    // 1 in the top body of the LV, and one more in each group.
    int GroupLevel() const { return m_groupLevel; }
    bool IsInItemlist() const { return m_inItemlist; }
    gaebxml::WalkStep Step() const {
        return {m_element,
                m_name.data(),
                static_cast<std::uint32_t>(m_name.size()),
                static_cast<std::uint8_t>(m_depth),
                static_cast<std::uint8_t>(m_groupLevel),
                m_inItemlist};
    }

private:
    bool Enter(GaebNode element, int depth);
    bool TakeNextStep();
    void TrackLevel(GaebNode element, std::string_view name, bool entering);

    GaebNode m_start;
    GaebNode m_element;
    std::string_view m_name;
    int m_depth = 0;
    int m_groupLevel = 1;
    bool m_inItemlist = false;
    bool m_skipContent = false;
    const gaebxml::WalkSteps* m_steps = nullptr;
    std::size_t m_nextStep = 0;
};

namespace gaebxml {

// None for an element that gives no LV object.
LvElement KindOf(std::string_view name);
inline LvElement KindOf(GaebNode element) {
    return KindOf(element.Name());
}

// Whether the element is numbered by its `RNoPart`.
bool HasOz(std::string_view name);
inline bool HasOz(GaebNode element) {
    return HasOz(element.Name());
}

// Appends the value of the attribute as the program's texts are, trimmed of blanks if asked: for numbers that are read
// for many elements, without a text of their own for each.
void AppendAttribute(std::string& text, GaebNode element, std::string_view name, bool trimmed = false);

// Of a group, position or surcharge position. Empty when it does not stand in the groups of an LV.
LvOzValue OzOfNode(GaebNode element, const LvOzMask& mask);

// Works out OZs as OzOfNode() does. The elements that follow each other mostly stand in the same groups, whose part
// of the OZ is kept; tell it of each element that is to leave the tree.
class OzReader {
public:
    LvOzValue Read(GaebNode element, const LvOzMask& mask);
    void Leave(GaebNode element);

private:
    GaebNode m_owner;                   // the group whose OZ is kept, or the LV or element that stands in no group
    std::vector<GaebNode> m_ownerLine;  // the owner and all above it, listed when the first element leaves under it
    std::string m_groupText;            // the numbers of the owner and the groups around it, each with its point
    int m_groups = 0;
    bool m_inLv = false;
};

}  // namespace gaebxml
