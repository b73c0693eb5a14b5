// The namespaces of private data in GAEB DA XML. The standard names none of them, so these are ours.
#pragma once

#include <string_view>

namespace gaeb {

// Of the partner dialect QVO.
constexpr std::string_view kQvoNamespace = "http://qvo.example/qvo_gaeb_text/20080729";
// Followed by the prefix, for every other prefix of private data.
constexpr std::string_view kPrivateNamespaceStem = "urn:vun:gaeb:private:";

}  // namespace gaeb
