// Quantity determinations (phase 31), as a document of their own or inside an award or invoice.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Returns the `BoQ`.
GaebNode WriteQtyDetermDocument(ExportContext& context, GaebNode root);

void WriteQtyDetermInfo(ExportContext& context, GaebNode parent, const CVunLvQtyDetermHeader& determination);
// The lists that takeoff rows can be assigned to.
void WriteInfos(const ExportContext& context, GaebNode boq, const CVunLvQtyDetermHeader& determination);
void WriteItemQtyDeterm(const ExportContext& context, GaebNode item, const CVunLvQtyDetermPosition& determination);

}  // namespace gaebxml
