// Steps through the elements below one element of a DOM tree, skipping every other kind of node.
#pragma once

#include <xercesc/dom/DOMElement.hpp>

class CVunXmlElementWalker {
public:
    // Stands on the first child element at once. With descend, every element below the start is visited in document
    // order; without, only its children.
    CVunXmlElementWalker(const xercesc::DOMElement* start, bool descend);

    bool HasEnded() const { return m_current == nullptr; }
    xercesc::DOMElement* Get() const { return m_current; }
    xercesc::DOMElement* Next();

private:
    const xercesc::DOMElement* m_start;
    xercesc::DOMElement* m_current;
    bool m_descend;
};
