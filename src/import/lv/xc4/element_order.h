// XC4 names its objects, construction parts and items by free marks, which are neither unique nor in LV order. This
// orders the elements by the paths of their marks and gives each group and position a new OZ.
#pragma once

#include <optional>
#include <string_view>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

#include "lvmodel/values/oz_mask.h"
#include "lvmodel/values/oz_value.h"

// One XC4 element of the LV.
struct CXC4Oz {
    LvOzValue markOz;  // the marks from the top, a "." inside a mark held as "~"; kind Group, Position or index
    LvOzValue newOz;
    int sequence = 0;  // por_cislo of an item
    bool constructionPart = false;
    chain sortKey;
    const xercesc::DOMElement* element = nullptr;
};

// Builds the mark OZs in document order: each element continues the one built last at the depth above it.
class Xc4MarkPaths {
public:
    // Depth 1 lies directly below the building. An item with a variant gets it as an index level.
    LvOzValue Build(int depth, std::string_view mark, LvOzValue::Kind kind, std::string_view variant = {});

private:
    std::vector<LvOzValue> m_byDepth;
};

// The mark OZ as the texts show it: A.1|5 for the item 5 of the object A.1.
chain Xc4MarkText(const LvOzValue& markOz);

struct Xc4Numbering {
    std::vector<CXC4Oz> elements;  // in LV order, with new OZs formatted by the mask
    LvOzMask mask;
};

// The most group levels an OZ mask can carry besides its position level.
constexpr int kXc4MaxDepth = 9;

// Orders the elements, equal keys in the order they came, and numbers them: the groups of a depth 2, 4, 6, …, the
// positions of a group 10, 20, 30, …. Nothing when the hierarchy is deeper than the mask can hold.
std::optional<Xc4Numbering> NumberXc4Elements(std::vector<CXC4Oz> collected);
