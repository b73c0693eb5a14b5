// How the readers of GAEB DA XML take values from elements; a null node is an absent element.
// GaebXmlNodeNumber and GaebXmlNodeDateTime give LV value types and are in "lvmodel/gaeb_values.h".
#pragma once

#include <string_view>

#include "platform/gaeb/gaeb_node.h"

chain GaebXmlNodeText(GaebNode element);
int GaebXmlNodeInt(GaebNode element);
bool GaebXmlNodeIsYes(GaebNode element);

// The text of the first child with this local name and, when one is given, this prefix.
chain GaebXmlNamedChildValue(GaebNode element, std::string_view name, std::string_view prefix = {});

GaebNode GaebXmlVendorChild(GaebNode element, std::string_view prefix, std::string_view name);
