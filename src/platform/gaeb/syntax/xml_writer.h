// Writes GAEB DA XML in UTF-8.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/output.h"

namespace gaeb {

// The whole file: children in the schema's order, indented everywhere but inside texts.
void WriteXml(pugi::xml_node root, const ByteSink& sink);

// One node, with its children in the order they have and no white space added.
void AppendXmlAsItIs(pugi::xml_node node, std::string& out);

}  // namespace gaeb
