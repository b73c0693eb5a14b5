// The OZ scheme that the groups and items of an LV use, whatever its breakdown declares.
#pragma once

#include "base/chain.h"
#include "import/lv/gaebxml/element_walker.h"
#include "lvmodel/values/oz_mask.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

struct FittedBreakdown {
    LvOzMask mask;
    chain firstMisfit;  // the OZ, as the file writes it, of the first element that the declared scheme does not hold
};

// The declared scheme where it holds every one of the numbered groups and items, given in document order. Otherwise,
// or without one, each level is as deep as the deepest nesting and as wide as the widest number on it; what the
// declared scheme says of its levels (lot, label, alignment) stays.
FittedBreakdown FitBreakdown(const ElementList& numbered, const LvOzMask& declared);

}  // namespace gaebxml
