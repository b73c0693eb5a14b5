// The `ID` attributes of a document and the references to them.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/gaeb/gaeb_document.h"

namespace gaebxml {

// The id of an element, which references can name after the element itself has been written.
struct ElementId {
    bool isNew = false;
    GaebLateValue late = 0;  // a new one
    chain kept;
};

// An element keeps the id that its LV object was imported with. New ids are given out last, when all kept ones are
// known, so that the two never collide: until then they are late values of the document.
class ElementIds {
public:
    enum class Style { Counter, Guid };

    explicit ElementIds(Style style) : m_style(style) {}

    // An id that is empty, is no XML name or is in use (its position was copied) is replaced by a new one.
    void Identify(GaebNode element, std::string_view importedId);
    // That of an element that was identified.
    static ElementId IdOf(GaebNode element);
    // Gives `reference` the attribute `IDRef`.
    static void Refer(GaebNode reference, const ElementId& target);

    // Settles the new ids.
    void Finish(GaebDocument& document);

private:
    std::size_t NewIdLength() const;
    std::string MakeElementId();

    Style m_style;
    unsigned m_counter = 0;
    std::unordered_set<std::string> m_kept;
    std::vector<std::optional<GaebLateValue>> m_new;  // in the order given out
};

}  // namespace gaebxml
