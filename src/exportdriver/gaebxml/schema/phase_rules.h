// Each exchange phase has a schema of its own, which forbids some elements and demands others.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Whether that element (`BoQInfo` or `BoQCtgy`) must state its sum even when the LV does not.
bool DemandsTotals(const ExportContext& context, std::string_view element);

// Takes out of a finished document what its phase must not carry (a call for bids has no prices, a bid no texts), and
// adds what the phase cannot do without. What the LV loses by that goes into `context.losses`.
void ApplyPhaseRules(ExportContext& context, GaebNode root);

}  // namespace gaebxml
