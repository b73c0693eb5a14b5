// The texts of the dialog for a DBD position.
#pragma once

#include "base/texts/text_table.h"

namespace DbdUi {

constexpr TextId Caption{24820};
constexpr TextId Oz{24821};
constexpr TextId Quantity{24822};

}  // namespace DbdUi
