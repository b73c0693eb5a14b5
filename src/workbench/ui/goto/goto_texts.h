// The texts of the window "Gehe zu".
#pragma once

#include "base/texts/text_table.h"

namespace GotoUi {

constexpr TextId Caption{24280};
constexpr TextId Element{24281};
constexpr TextId Page{24282};
constexpr TextId PageNumber{24283};
constexpr TextId Next{24284};
constexpr TextId Previous{24285};
constexpr TextId GoTo{24286};
constexpr TextId Back{24287};
constexpr TextId Close{24288};
constexpr TextId PageNotFound{24289};

}  // namespace GotoUi
