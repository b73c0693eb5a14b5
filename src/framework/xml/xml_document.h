// A DOM document that is built in memory and written out whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <xercesc/dom/DOM.hpp>

#include "framework/xml/stream/xml_stream.h"

// One document with its root element in a namespace, marked standalone. It must not outlive the implementation's
// platform.
class CXmlDomDocument {
public:
    CXmlDomDocument(xercesc::DOMImplementation& implementation, std::u16string_view namespaceUri,
                    std::u16string_view rootName);
    ~CXmlDomDocument();
    CXmlDomDocument(const CXmlDomDocument&) = delete;
    CXmlDomDocument& operator=(const CXmlDomDocument&) = delete;

    xercesc::DOMDocument& GetDocument() const { return *m_document; }
    xercesc::DOMElement* GetRootElement() const { return m_document->getDocumentElement(); }
    const std::u16string& GetNamespace() const { return m_namespace; }

    // An element of the document's namespace appended to the parent.
    xercesc::DOMElement* AppendElement(xercesc::DOMNode& parent, std::u16string_view name);
    xercesc::DOMText* CreateTextNode(std::u16string_view text);
    void SetAttribute(xercesc::DOMElement& element, std::u16string_view name, std::u16string_view value);

    // UTF-8 with CR LF. Elements that hold only elements are indented, two blanks a level; an element that holds text
    // and everything below it stays as it is, since a line break there would become part of the text. So do the
    // elements named in `verbatim`.
    std::optional<std::string> SaveToMemory(const std::vector<std::u16string>& verbatim = {});

private:
    xercesc::DOMImplementation& m_implementation;
    std::u16string m_namespace;
    xercesc::DOMDocument* m_document;
};
