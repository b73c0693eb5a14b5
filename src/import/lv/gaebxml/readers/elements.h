// Reads the elements in the LV of an award or an invoice. Each fills an object that has just been reset.
#pragma once

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

void ReadGroup(const ReadContext& context, GaebNode category, CVunLvGruppe& group);
void ReadNote(const ReadContext& context, GaebNode remark, CVunLvHinweistext& note);
void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description);
void ReadPosition(const ReadContext& context, GaebNode item, CVunLvPosition& position);
void ReadSurchargePosition(const ReadContext& context, GaebNode item, CVunLvZuschlagsPosition& position);
void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription);

}  // namespace gaebxml
