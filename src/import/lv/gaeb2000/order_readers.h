// The trade data of GAEB 2000 (`Bestellung`), whose letters become the words of GAEB DA XML.
#pragma once

#include "import/lv/gaeb2000/read_context.h"

namespace gaeb2000 {

void ReadOrderHeader(const ReadContext& context, GaebNode data, CVunLvHeader& header);
void ReadOrderPosition(const ReadContext& context, GaebNode element, CVunLvPosition& position);

}  // namespace gaeb2000
