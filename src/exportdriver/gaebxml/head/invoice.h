// The head of an invoice (phases 89 and 89B).
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Returns the `Invoice`, which has no `BoQ` yet: an invoice without positions has none.
GaebNode WriteInvoiceDocument(const ExportContext& context, GaebNode root);

// The schema demands at least one share; an invoice that has none gets its basic amount.
void CompleteInvoiceShares(const ExportContext& context, GaebNode invoice, double basicAmount);

}  // namespace gaebxml
