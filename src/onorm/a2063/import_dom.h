// Walking the children of a DOM node by element, and an element's name without its prefix.
#pragma once

#include <string_view>
#include <xercesc/dom/DOM.hpp>

namespace onorm_xml {

// The prefix-free name exists only for nodes made with namespace support; for others Xerces gives
// a null local name, and the full node name stands in. The view points into the document's own
// text, so it must not outlive the document.
inline std::u16string_view LocalName(const xercesc::DOMNode* node) {
    const char16_t* name = node->getLocalName() ? node->getLocalName() : node->getNodeName();
    return name ? std::u16string_view(name) : std::u16string_view();
}

// Text, comments and processing instructions between the tags are skipped, so indented files walk
// like compact ones; null means no child element.
inline const xercesc::DOMElement* FirstChildElement(const xercesc::DOMNode* node) {
    for (const xercesc::DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) {
            return static_cast<const xercesc::DOMElement*>(child);
        }
    }
    return nullptr;
}

// Never climbs to the parent; a caller walking a tree does that itself.
inline const xercesc::DOMElement* NextSiblingElement(const xercesc::DOMNode* node) {
    for (const xercesc::DOMNode* sibling = node->getNextSibling(); sibling; sibling = sibling->getNextSibling()) {
        if (sibling->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) {
            return static_cast<const xercesc::DOMElement*>(sibling);
        }
    }
    return nullptr;
}

}  // namespace onorm_xml
