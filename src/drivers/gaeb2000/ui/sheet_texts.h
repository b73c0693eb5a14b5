// The labels that only the option sheet of the GAEB 2000 driver has.
#pragma once

#include "drivers/gaeb/ui/sheet_texts.h"

namespace Gaeb2000SheetMsg {
constexpr TextId TextWithoutRtf{8460};
constexpr TextId Extension{8461};
constexpr TextId PInExtension{8462};
}  // namespace Gaeb2000SheetMsg
