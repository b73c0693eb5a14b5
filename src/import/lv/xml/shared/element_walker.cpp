/*
 * Walks the child elements of a start element, or with m_descend its whole subtree with parents
 * before children, keeping just the current element as its position.
 */
#include "import/lv/xml/shared/element_walker.h"

CVunXmlElementWalker::CVunXmlElementWalker(const xercesc::DOMElement* start, bool descend)
    : m_start(start), m_current(start ? start->getFirstElementChild() : nullptr), m_descend(descend) {}

xercesc::DOMElement* CVunXmlElementWalker::Next() {
    if (!m_current) {
        return nullptr;
    }
    if (m_descend) {
        // Below start S, with A holding B and C and followed by D, the order is A, B, C, D: after
        // C the climb to A finds D, and after D it ends at S.
        if (xercesc::DOMElement* child = m_current->getFirstElementChild()) {
            return m_current = child;
        }
        // Climb until a sibling turns up, but never out of the start element.
        for (xercesc::DOMElement* element = m_current; element && element != m_start;) {
            if (xercesc::DOMElement* sibling = element->getNextElementSibling()) {
                return m_current = sibling;
            }
            xercesc::DOMNode* parent = element->getParentNode();
            element = parent && parent->getNodeType() == xercesc::DOMNode::ELEMENT_NODE
                          ? static_cast<xercesc::DOMElement*>(parent)
                          : nullptr;
        }
        return m_current = nullptr;
    }
    return m_current = m_current->getNextElementSibling();
}
