// The messages about the units file.
#pragma once

#include "base/texts/text_table.h"

namespace Msg {

constexpr TextId CreateUnitsFile{3008};  // path
constexpr TextId NoUnitsFileName{7102};

}  // namespace Msg
