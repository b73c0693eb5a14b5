// The texts of the colour dialog.
#pragma once

#include "base/texts/text_table.h"

namespace ColorsMsg {

constexpr TextId Caption{20051};
constexpr TextId UseUserColors{62301};
constexpr TextId ChooseColor{62302};
constexpr TextId TextColor{62303};
constexpr TextId BackColor{62304};
constexpr TextId DefaultColors{62305};
constexpr TextId SampleText{62306};

}  // namespace ColorsMsg
