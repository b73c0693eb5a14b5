// Walking the children of an element by element, and an element's name without its prefix.
#pragma once

#include <string_view>

#include "framework/xml/tree/xml_tree.h"

namespace onorm_xml {

// What the readers mark on the elements they took and on those they looked into: any other child of those is not read.
constexpr unsigned kTaken = 1;
constexpr unsigned kLookedInto = 2;

// The elements whose whole content is a text, which the readers take with its layout.
inline constexpr std::u16string_view kTextElements[] = {u"langtext", u"vorbemerkung", u"notiz", u"kommentar"};

inline std::u16string_view LocalName(const CVunXmlElement* element) {
    return element->LocalOrQualifiedName();
}

inline std::u16string_view LocalName(const CVunXmlNode* node) {
    const char16_t* name = node->getLocalName() ? node->getLocalName() : node->getNodeName();
    return name ? std::u16string_view(name) : std::u16string_view();
}

inline const CVunXmlElement* FirstChildElement(const CVunXmlElement* element) {
    return element->getFirstElementChild();
}

inline const CVunXmlElement* NextSiblingElement(const CVunXmlElement* element) {
    return element->getNextElementSibling();
}

}  // namespace onorm_xml
