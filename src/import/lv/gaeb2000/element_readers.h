// Turns the elements of a GAEB 2000 LV into LV objects that have just been reset.
#pragma once

#include "import/lv/gaeb2000/read_context.h"

namespace gaeb2000 {

void ReadGroup(const ReadContext& context, GaebNode element, CVunLvGruppe& group);
void ReadNote(const ReadContext& context, GaebNode element, CVunLvHinweistext& note);
void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description);
void ReadPosition(const ReadContext& context, GaebNode element, CVunLvPosition& position);
void ReadSurchargePosition(const ReadContext& context, GaebNode element, CVunLvZuschlagsPosition& position);
void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription);

}  // namespace gaeb2000
