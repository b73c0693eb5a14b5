// The `ID` attributes of a document and the references to them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// An element keeps the id that its LV object was imported with. New ids are given out last, when all kept ones are
// known, so that the two never collide.
class ElementIds {
public:
    enum class Style { Counter, Guid };

    explicit ElementIds(Style style) : m_style(style) {}

    // An id that is empty, is no XML name or is in use (its position was copied) is replaced by a new one.
    void Identify(GaebNode element, std::string_view importedId);
    // Gives `reference` the attribute `IDRef`.
    void Refer(GaebNode reference, GaebNode target) { m_references.push_back({reference, target}); }

    // Writes the new ids and the references; their elements must all still exist.
    void Finish();

private:
    struct Reference {
        GaebNode element;
        GaebNode target;
    };

    std::string MakeElementId();

    Style m_style;
    unsigned m_counter = 0;
    std::set<std::string> m_kept;
    std::vector<GaebNode> m_unnamed;
    std::vector<Reference> m_references;
};

}  // namespace gaebxml
