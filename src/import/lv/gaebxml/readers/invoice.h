// Reads what an invoice (phase 89) adds to the header.
#pragma once

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

// All of the invoice but its LV.
void ReadInvoiceHeader(const ReadContext& context, GaebNode invoice, CVunLvHeader& header);

}  // namespace gaebxml
