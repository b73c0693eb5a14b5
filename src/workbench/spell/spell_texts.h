// The messages of the spell check.
#pragma once

#include "base/texts/text_table.h"

namespace ScanSpellMsg {

constexpr TextId Finished{2300};
constexpr TextId NoPosText{2301};

}  // namespace ScanSpellMsg
