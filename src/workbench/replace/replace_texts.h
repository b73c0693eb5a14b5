// The messages of search and replace.
#pragma once

#include "base/texts/text_table.h"

namespace ReplaceMsg {

constexpr TextId CreatePatternsFile{3007};  // path
constexpr TextId EmptyReplacement{3031};
constexpr TextId OverwritePattern{3201};  // name
constexpr TextId DeletePattern{3202};     // name
constexpr TextId NotFound{5003};          // search text
constexpr TextId Replaced{5004};          // count
constexpr TextId IllegalCharacter{7113};  // character
constexpr TextId ReservedName{24390};     // name
constexpr TextId CutsText{24391};         // page, line, last column
constexpr TextId ChangesFigure{24392};    // page, line

}  // namespace ReplaceMsg
