// Fills the LV header from a GAEB 2000 document.
#pragma once

#include <span>

#include "import/lv/gaeb2000/read_context.h"

namespace gaeb2000 {

// `data` is the block of the driver's document kind, and `catalogAssigns` are all `KatZuord` of its LV. The OZ mask
// goes into the context too.
void ReadHeader(ReadContext& context, GaebNode root, GaebNode data, std::span<const GaebNode> catalogAssigns,
                CVunLvHeader& header);

}  // namespace gaeb2000
