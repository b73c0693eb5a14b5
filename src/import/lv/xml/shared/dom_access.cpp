/*
 * Looks up elements and their text in a parsed document by local name, and sets up the parser that
 * builds it. VunXmlFindChild tests the direct children through VunXmlHasLocalName, so namespace
 * prefixes do not matter.
 */
#include "import/lv/xml/shared/dom_access.h"

#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/xml_dom.h"

bool VunXmlHasLocalName(const xercesc::DOMElement& element, std::u16string_view name) {
    // A node made without namespaces has no local name; its tag name stands in.
    const char16_t* local = element.getLocalName() ? element.getLocalName() : element.getTagName();
    return local && name == local;
}

const xercesc::DOMElement* VunXmlFindChild(const xercesc::DOMElement& parent, std::u16string_view name) {
    for (const xercesc::DOMElement* child = parent.getFirstElementChild(); child;
         child = child->getNextElementSibling()) {
        if (VunXmlHasLocalName(*child, name)) {
            return child;
        }
    }
    return nullptr;
}

std::u16string VunXmlValueText(const xercesc::DOMElement* element) {
    using xercesc::DOMNode;
    std::u16string text;
    // A null element gives an empty text, the same as an element without text.
    for (const DOMNode* node = element ? element->getFirstChild() : nullptr;
         node && node->getNodeType() != DOMNode::ELEMENT_NODE; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::TEXT_NODE || node->getNodeType() == DOMNode::CDATA_SECTION_NODE) {
            text += node->getNodeValue();
        }
    }
    return text;
}

void VunLvConfigureXmlParser(CVunXmlDomParser& parser, bool wholeRead) {
    using xercesc::XMLUni;
    xercesc::DOMConfiguration& configuration = parser.GetConfiguration();
    const auto set = [&](const char16_t* name, bool value) {
        // Xerces throws from setParameter for a setting it does not support, so the question comes
        // first.
        if (configuration.canSetParameter(name, value)) {
            configuration.setParameter(name, value);
        }
    };
    set(XMLUni::fgDOMValidate, false);
    set(XMLUni::fgDOMNamespaces, true);
    if (wholeRead) {
        set(XMLUni::fgDOMDatatypeNormalization, true);
    }
}
