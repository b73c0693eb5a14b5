// The namespaces of GAEB DA XML: the standard's, and those of private data, which the standard does not name.
#pragma once

#include <string_view>

namespace gaeb {

// Every namespace of the standard begins so, whatever its version and exchange phase.
constexpr std::string_view kGaebNamespaceStem = "http://www.gaeb.de/GAEB_DA_XML/";

// Of the partner dialect QVO.
constexpr std::string_view kQvoNamespace = "http://qvo.example/qvo_gaeb_text/20080729";
// Followed by the prefix, for every other prefix of private data.
constexpr std::string_view kPrivateNamespaceStem = "urn:vun:gaeb:private:";

}  // namespace gaeb
