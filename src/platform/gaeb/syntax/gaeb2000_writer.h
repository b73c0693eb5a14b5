// Writes the keyword syntax of GAEB 2000, in Windows-1252 with CR LF.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace gaeb {

std::string WriteGaeb2000(pugi::xml_node root);

}  // namespace gaeb
