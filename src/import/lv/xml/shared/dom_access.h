// Finding the elements of a document by their local names, as the XML LV import drivers do.
#pragma once

#include <string>
#include <string_view>
#include <xercesc/dom/DOMElement.hpp>

class CVunXmlDomParser;

// The name without its namespace prefix, compared exactly.
bool VunXmlHasLocalName(const xercesc::DOMElement& element, std::u16string_view name);
// The first child element of that local name, or null.
const xercesc::DOMElement* VunXmlFindChild(const xercesc::DOMElement& parent, std::u16string_view name);

// The value of an element: the text before its first child element. The parser keeps character data sections,
// comments and processing instructions as nodes of their own, which must not cut the text short.
std::u16string VunXmlValueText(const xercesc::DOMElement* element);

// No validation, namespaces on, and for a whole read datatype normalisation too; each only where the parser takes it.
void VunLvConfigureXmlParser(CVunXmlDomParser& parser, bool wholeRead);
