// Reads quantity determinations: as documents of their own (phase 31), and inside awards and invoices.
#pragma once

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

void ReadQtyDetermHeader(const ReadContext& context, GaebNode data, CVunLvHeader& header);
void ReadQtyDetermGruppe(const ReadContext& context, GaebNode category, CVunLvGruppe& group);
void ReadQtyDetermPosition(const ReadContext& context, GaebNode item, CVunLvPosition& position);

// The header's extension from `info`, with the info lists of `boq`; none without `info`.
void ReadQtyDetermInfo(const ReadContext& context, GaebNode info, GaebNode boq, CVunLvHeader& header);

// The position's extension; none without the element.
void ReadItemQtyDeterm(const ReadContext& context, GaebNode determination, CVunLvPosition& position);

}  // namespace gaebxml
