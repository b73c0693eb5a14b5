// The labels that only the option sheet of the GAEB DA XML driver has.
#pragma once

#include "drivers/gaeb/ui/sheet_texts.h"

namespace GaebXmlSheetMsg {
constexpr TextId Version{8460};
}  // namespace GaebXmlSheetMsg
