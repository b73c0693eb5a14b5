// Writes the keyword syntax of GAEB 2000, in Windows-1252 with CR LF.
#pragma once

#include <pugixml.hpp>

#include "platform/gaeb/syntax/output.h"

namespace gaeb {

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink);

}  // namespace gaeb
