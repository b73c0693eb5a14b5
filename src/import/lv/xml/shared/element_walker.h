// Steps through the elements below one element of a document tree, skipping every other kind of node.
#pragma once

#include <xercesc/dom/DOMElement.hpp>

#include "framework/xml/tree/xml_tree.h"

// For Xerces' DOM and for the tree of xml_tree.h alike.
template <class Element>
class BasicXmlElementWalker {
public:
    // Stands on the first child element at once. With descend, every element below the start is visited in document
    // order; without, only its children.
    BasicXmlElementWalker(const Element* start, bool descend)
        : m_start(start), m_current(start ? start->getFirstElementChild() : nullptr), m_descend(descend) {}

    bool HasEnded() const { return m_current == nullptr; }
    Element* Get() const { return m_current; }

    Element* Next() {
        if (!m_current) {
            return nullptr;
        }
        if (m_descend) {
            if (Element* child = m_current->getFirstElementChild()) {
                return m_current = child;
            }
            // Climb until a sibling turns up, but never out of the start element.
            for (Element* element = m_current; element && element != m_start;) {
                if (Element* sibling = element->getNextElementSibling()) {
                    return m_current = sibling;
                }
                auto* parent = element->getParentNode();
                element =
                    parent && parent->getNodeType() == Element::ELEMENT_NODE ? static_cast<Element*>(parent) : nullptr;
            }
            return m_current = nullptr;
        }
        return m_current = m_current->getNextElementSibling();
    }

private:
    const Element* m_start;
    Element* m_current;
    bool m_descend;
};

using CVunXmlElementWalker = BasicXmlElementWalker<xercesc::DOMElement>;
using CVunXmlTreeWalker = BasicXmlElementWalker<const CVunXmlElement>;
