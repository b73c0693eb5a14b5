// The XML declaration of the common file, as the readers of their own that pass Xerces by take it.
#pragma once

#include <string_view>

// `text` lies between "<?xml" and "?>": true for the version 1.0, the encoding UTF-8 or none named, and standalone
// or not, each in its place.
bool VunXmlIsPlainDeclaration(std::string_view text);
