// Reads GAEB DA XML. Prefixes need no declaration, and nothing outside the text is ever loaded.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/os/mapped_memory.h"

struct GaebTree;

namespace gaeb {

// Fills an empty tree, which keeps the text. After a failure the tree's last message says why.
bool ReadXml(os::MappedText bytes, GaebTree& tree);

// Parses UTF-8 text with any number of top elements into an empty element.
bool ParseXmlFragment(std::string_view markup, pugi::xml_node into, int maxDepth);

}  // namespace gaeb
