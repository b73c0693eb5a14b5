// Writes GAEB DA XML in UTF-8.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace gaeb {

// The whole file: children in the schema's order, indented everywhere but inside texts.
std::string WriteXml(pugi::xml_node root);

// One node, with its children in the order they have and no white space added.
void AppendXmlAsItIs(pugi::xml_node node, std::string& out);

}  // namespace gaeb
