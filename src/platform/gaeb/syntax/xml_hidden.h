// Private elements that travel inside a processing instruction, because the schemas admit no foreign element.
#pragma once

#include <string_view>

namespace gaeb {

// The name of the first attribute of such an element in the tree. No document can contain it.
constexpr const char* kHiddenMark = "?";

constexpr std::string_view kHiddenStart = "<?vun-private ";
constexpr std::string_view kHiddenEnd = "?>";

}  // namespace gaeb
