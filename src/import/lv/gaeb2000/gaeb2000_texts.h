// The messages of the GAEB 2000 import.
#pragma once

#include "base/texts/text_table.h"

namespace Gaeb2000ImportMsg {

constexpr TextId NoLv{9682};

}  // namespace Gaeb2000ImportMsg
