// Finds the LV elements in a GAEB 2000 tree.
#pragma once

#include <vector>

#include "lvmodel/driver/driver.h"
#include "platform/gaeb/gaeb_node.h"

// Visits the groups, positions, notes and descriptions below a start element, depth first.
class CVunLvGAEB2000IterObj {
public:
    CVunLvGAEB2000IterObj() = default;
    explicit CVunLvGAEB2000IterObj(GaebNode start) : m_start(start), m_element(start) {}

    // Moves to the first or next element; false at the end.
    bool Next();
    // The current element has been read: once the walk has left it, it is taken out of the tree, which is several
    // times the size of its file and is of no further use behind the walk.
    void Handed() { m_handed.push_back(m_element); }

    GaebNode Element() const { return m_element; }
    LvElement Kind() const { return m_kind; }
    // 1 for the children of the start element.
    int Depth() const;
    bool HasPositionSiblings();

private:
    struct Siblings {
        GaebNode parent;
        bool hasPositions = false;
    };

    void DropLeftElements();

    GaebNode m_start;
    GaebNode m_element;
    LvElement m_kind = LvElement::End;
    std::vector<Siblings> m_siblingsByDepth;  // so that a long run of notes searches its siblings once
    std::vector<GaebNode> m_handed;           // those that hold the current element
};
