// The LV formats in XML told by the name of their root element, for a file that no reader took.
#pragma once

#include <string>
#include <string_view>

#include "workbench/document/doc_type.h"

// The first tag's local name, found without parsing the whole text: a text that is cut, has a second root or the
// wrong encoding still shows it. Empty when the text does not begin with markup.
// `cut` tells whether the name runs to the end of the text, which may have cut it.
std::string XmlRootName(std::string_view start, bool* cut = nullptr);

// The type whose reader takes the root, or Auto. GAEB DA XML is left to the GAEB recognition.
DocTypeCode XmlFamilyOf(std::string_view start);
