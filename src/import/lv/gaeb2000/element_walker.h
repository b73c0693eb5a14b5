// Finds the LV elements in a GAEB 2000 tree.
#pragma once

#include <cstddef>
#include <vector>

#include "lvmodel/driver/driver.h"
#include "platform/gaeb/gaeb_node.h"
#include "platform/os/mapped_memory.h"

// Visits the groups, positions, notes and descriptions below a start element, depth first. The tree is walked once,
// when the walker is made, for them and for the catalogue assignments.
class CVunLvGAEB2000IterObj {
public:
    CVunLvGAEB2000IterObj() = default;
    explicit CVunLvGAEB2000IterObj(GaebNode start);

    // How many elements the walk visits.
    std::size_t Count() const { return m_found.size(); }
    // Every `KatZuord` below the start element, in the order of the file.
    const std::vector<GaebNode>& CatalogAssigns() const { return m_catalogAssigns; }

    // Moves to the first or next element; false at the end.
    bool Next();
    // The current element has been read: once the walk has left it, it is taken out of the tree, which is several
    // times the size of its file and is of no further use behind the walk.
    void Handed() { m_handed.push_back(m_current); }

    GaebNode Element() const { return IsAtElement() ? m_found[m_current].element : GaebNode(); }
    LvElement Kind() const { return IsAtElement() ? m_found[m_current].kind : LvElement::End; }
    // A group, or a position of either kind: those have an OZ of the LV's scheme.
    bool HasOzOfScheme() const {
        return IsAtElement() && (Kind() == LvElement::Gruppe || m_found[m_current].isPosition);
    }
    // 1 for the children of the start element.
    int Depth() const { return IsAtElement() ? m_found[m_current].depth : 0; }
    bool HasPositionSiblings();

private:
    struct Found {
        GaebNode element;
        LvElement kind;
        int depth;
        bool isPosition;  // a Position or ZuschlPosition, beside which texts stand on the position level
    };
    struct Siblings {
        GaebNode parent;
        bool hasPositions = false;
    };

    void Survey(GaebNode block, int depth);
    bool IsAtElement() const { return m_current < m_found.size(); }
    bool Holds(const Found& outer, const Found& inner) const;
    void DropLeftElements();

    std::vector<Found, os::MappedAllocator<Found>> m_found;
    std::vector<GaebNode> m_catalogAssigns;
    std::size_t m_next = 0;
    std::size_t m_current = static_cast<std::size_t>(-1);  // none before the first
    std::vector<Siblings> m_siblingsByDepth;               // so that a long run of notes searches its siblings once
    std::vector<std::size_t> m_handed;                     // those that hold the current element
};
