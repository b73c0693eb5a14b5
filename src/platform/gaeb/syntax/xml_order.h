// The order in which GAEB DA XML wants the children of its elements.
#pragma once

#include <string_view>
#include <unordered_map>

namespace gaeb {

// The rank of each child's name, from 1.
using ChildOrder = std::unordered_map<std::string_view, int>;

// Null for an element whose children stay as they are.
const ChildOrder* FindChildOrder(std::string_view parent, bool inQuantityDetermination);

}  // namespace gaeb
