// Character and entity references that the XML parser itself leaves as they are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/os/mapped_memory.h"

namespace gaeb {

struct XmlReferenceFault {
    std::size_t offset = 0;  // of the ampersand
    std::string reference;   // as written, such as "&#0;" or "&nbsp;"
};

struct XmlReferences {
    std::vector<XmlReferenceFault> undefined;  // entities that no declaration of the file gives a text; kept as written
    XmlReferenceFault forbidden;               // a character that XML does not admit; empty when there is none
};

// Replaces references to entities that the internal subset declares by their text, and finds references to characters
// that XML forbids and to entities that nothing declares. An entity from outside the file is never loaded. Comments,
// CDATA and processing instructions are passed over.
XmlReferences ResolveEntities(os::MappedText& text);

}  // namespace gaeb
