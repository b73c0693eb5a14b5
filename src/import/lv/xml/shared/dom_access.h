// Finding the elements of a document by their local names, as the XML LV import drivers do.
#pragma once

#include <string_view>
#include <xercesc/dom/DOMElement.hpp>

class CVunXmlDomParser;

// The name without its namespace prefix, compared exactly.
bool VunXmlHasLocalName(const xercesc::DOMElement& element, std::u16string_view name);
// The first child element of that local name, or null.
const xercesc::DOMElement* VunXmlFindChild(const xercesc::DOMElement& parent, std::u16string_view name);

// No validation, namespaces on, and for a whole read datatype normalisation too; each only where the parser takes it.
void VunLvConfigureXmlParser(CVunXmlDomParser& parser, bool wholeRead);
