// Trade documents (phases 93 to 97): a flat list of articles instead of a bill of quantities.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Returns the `Order`.
GaebNode WriteOrderDocument(const ExportContext& context, GaebNode root);
// Nothing for a position without order data.
void WriteOrderItem(ExportContext& context, GaebNode order, const CVunLvPosition& position);

}  // namespace gaebxml
