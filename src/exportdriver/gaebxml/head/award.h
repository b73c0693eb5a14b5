// The head of an award document (Vergabe), and those of its parts that the other documents borrow.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

void WriteGAEBInfo(const ExportContext& context, GaebNode root);
void WritePrjInfo(const ExportContext& context, GaebNode root);

// Returns the `BoQ`.
GaebNode WriteAwardDocument(ExportContext& context, GaebNode root);

// `OWN` and `CTR`, as far as the LV names them or the phase demands them.
void WriteParties(const ExportContext& context, GaebNode parent);
// Adds the `BoQ` of an award or invoice with its `BoQInfo`, and returns it.
GaebNode WriteBoQ(ExportContext& context, GaebNode parent);

}  // namespace gaebxml
