// Quantity determinations (phase 31), as a document of their own or inside an award or invoice.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Returns the `BoQ`.
GaebNode WriteQtyDetermDocument(ExportContext& context, GaebNode root);

void WriteQtyDetermInfo(ExportContext& context, GaebNode parent, const CVunLvQtyDetermHeader& determination);
// The lists that takeoff rows can be assigned to.
void WriteInfos(const ExportContext& context, GaebNode boq, const CVunLvQtyDetermHeader& determination);
// The position that a quantity determination belongs to, which names what its rows lose: its OZ, and its place among
// those of the export.
struct TakeoffOf {
    std::size_t number;
    std::string_view oz;
};
void WriteItemQtyDeterm(const ExportContext& context, GaebNode item, const CVunLvQtyDetermPosition& determination,
                        const TakeoffOf& position);

}  // namespace gaebxml
