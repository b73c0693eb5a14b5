// Fills the blocks of an LV's elements. Where they stand is the business of GroupPath.
#pragma once

#include "exportdriver/gaeb2000/composed_block.h"
#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/objects/group.h"
#include "lvmodel/objects/position.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// Returns the value in front of which the group's elements belong; its sums follow them.
GaebNode WriteGroup(const WriteContext& context, GaebNode element, const CVunLvGruppe& group);
void WriteNote(const WriteContext& context, GaebNode element, const CVunLvHinweistext& note);
void WriteExecutionDescription(const WriteContext& context, GaebNode element, const CVunLvAusfBeschreibung& execution);
void WritePosition(const WriteContext& context, ComposedBlock element, const CVunLvPosition& position);
void WriteSurchargePosition(const WriteContext& context, GaebNode element, const CVunLvZuschlagsPosition& position);
void WriteSubDescription(const WriteContext& context, ComposedBlock element, const CVunLvUB& subDescription);

}  // namespace gaeb2000_export
