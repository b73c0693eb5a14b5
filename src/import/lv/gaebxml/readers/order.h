// Reads trade documents: inquiries, offers, orders and confirmations (phases 93 to 97).
#pragma once

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

// The order's catalogues must be in the header already.
void ReadOrderHeader(const ReadContext& context, GaebNode order, CVunLvHeader& header);

// The position gets the next running number as its OZ, unless the scheme has groups.
void ReadOrderItem(ReadContext& context, GaebNode item, CVunLvPosition& position);

LvPaymentTerm ReadPaymentTerm(GaebNode term);

}  // namespace gaebxml
