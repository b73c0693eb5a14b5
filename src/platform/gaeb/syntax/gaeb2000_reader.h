// Reads the keyword syntax of GAEB 2000: `#begin[Block]` … `#end[Block]` and `[Key]text[end]`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct GaebTree;

namespace gaeb {

// Fills an empty tree. After a failure the tree's last message says why.
bool ReadGaeb2000(std::string bytes, GaebTree& tree);

// Nothing unless the text opens the root block; else the key of the value that follows directly, if one does.
std::optional<std::string_view> SniffGaeb2000(std::string_view text);

}  // namespace gaeb
