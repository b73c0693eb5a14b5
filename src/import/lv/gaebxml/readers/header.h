// Reads all that a GAEB DA XML file says about its LV as a whole.
#pragma once

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

// `data` is the file's Award, Order, Invoice or QtyDeterm.
void ReadHeader(ReadContext& context, GaebNode data, CVunLvHeader& header);

// The element of `data` that holds its catalogues and, unless it is an order, its OZ scheme.
GaebNode DefinitionsOf(GaebNode data);

}  // namespace gaebxml
