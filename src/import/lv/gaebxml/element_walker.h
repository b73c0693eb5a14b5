// Finds the LV elements in a GAEB DA XML tree, and their ordinal numbers.
#pragma once

#include "lvmodel/driver/driver.h"
#include "lvmodel/values/oz_mask.h"
#include "lvmodel/values/oz_value.h"
#include "platform/gaeb/gaeb_node.h"

// Walks the elements below a start element in document order. It does not enter descriptions, which are most of a file
// and hold nothing but text.
class CVunLvGAEBDAXMLIterObj {
public:
    explicit CVunLvGAEBDAXMLIterObj(GaebNode start = {}) : m_start(start), m_element(start) {}

    // Moves to the first or next element; false at the end.
    bool Next();
    // Makes the next step pass over all that lies in the current element.
    void SkipContent() { m_skipContent = true; }

    GaebNode Element() const { return m_element; }
    // 1 in the top body of the LV, and one more in each group.
    int GroupLevel() const { return m_groupLevel; }
    bool IsInItemlist() const { return m_inItemlist; }

private:
    void TrackLevel(GaebNode element, bool entering);

    GaebNode m_start;
    GaebNode m_element;
    int m_groupLevel = 1;
    bool m_inItemlist = false;
    bool m_skipContent = false;
};

namespace gaebxml {

// None for an element that gives no LV object.
LvElement KindOf(GaebNode element);

// Whether the element is numbered by its `RNoPart`.
bool HasOz(GaebNode element);

// Of a group, position or surcharge position. Empty when it does not stand in the groups of an LV.
LvOzValue OzOfNode(GaebNode element, const LvOzMask& mask);

}  // namespace gaebxml
