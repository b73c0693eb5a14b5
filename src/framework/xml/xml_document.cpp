/*
 * Builds a namespaced Xerces DOM document and serializes it as UTF-8 text with CRLF line ends. New
 * elements and attributes go straight into the document owned by the class, and its destructor
 * releases them with it. Saving adds indentation as real text nodes, writes the tree, then edits
 * the written bytes to settle the line ends. The added nodes are taken out again when saving
 * returns, so the tree ends as it began.
 */
#include "framework/xml/xml_document.h"

#include <algorithm>
#include <memory>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/XMLUni.hpp>

using xercesc::DOMNode;
using xercesc::XMLUni;

namespace {

// A node without a value counts as blank, and so does an empty text, since all_of holds for an
// empty range.
bool IsBlankText(const DOMNode& node) {
    const std::u16string_view text(node.getNodeValue() ? node.getNodeValue() : u"");
    return std::ranges::all_of(text, [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

// Tells whether white space may be added without changing character data. Comments and processing
// instructions neither prevent it nor suffice for it: without a child element the result is false,
// so an empty element gets no line break inside.
bool HoldsOnlyElements(const DOMNode& element) {
    bool any = false;
    for (const DOMNode* child = element.getFirstChild(); child; child = child->getNextSibling()) {
        const auto type = child->getNodeType();
        if ((type == DOMNode::TEXT_NODE && !IsBlankText(*child)) || type == DOMNode::CDATA_SECTION_NODE ||
            type == DOMNode::ENTITY_REFERENCE_NODE) {
            return false;
        }
        any = any || type == DOMNode::ELEMENT_NODE;
    }
    return any;
}

// Puts a line break and the indentation before every child element, and one before the end tag.
class Indenter {
public:
    Indenter(xercesc::DOMDocument& document, const std::vector<std::u16string>& verbatim)
        : m_document(document), m_verbatim(verbatim) {}
    // Each added node must still have its parent here, and the document must still exist.
    // removeChild only detaches a node; release then gives it back to the document.
    ~Indenter() {
        for (DOMNode* node : m_added) {
            node->getParentNode()->removeChild(node)->release();
        }
    }
    Indenter(const Indenter&) = delete;
    Indenter& operator=(const Indenter&) = delete;

    void Indent(DOMNode& element, int depth) {
        const std::u16string_view name(element.getLocalName() ? element.getLocalName() : element.getNodeName());
        if (!HoldsOnlyElements(element) || std::ranges::count(m_verbatim, name) > 0) {
            return;
        }
        // Two spaces for each level: at depth 0 the children get a line feed and two spaces, and
        // the end tag a line feed alone.
        const std::u16string inner = u"\n" + std::u16string(2 * (depth + 1), u' ');
        // Insertion happens before the current child, so the walk to the next sibling never meets
        // a node added here.
        for (DOMNode* child = element.getFirstChild(); child; child = child->getNextSibling()) {
            if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
                Insert(element, child, inner);
                Indent(*child, depth + 1);
            }
        }
        Insert(element, nullptr, u"\n" + std::u16string(2 * depth, u' '));
    }

private:
    void Insert(DOMNode& parent, DOMNode* before, const std::u16string& text) {
        m_added.push_back(parent.insertBefore(m_document.createTextNode(text.c_str()), before));
    }

    xercesc::DOMDocument& m_document;
    const std::vector<std::u16string>& m_verbatim;
    std::vector<DOMNode*> m_added;
};

}  // namespace

CXmlDomDocument::CXmlDomDocument(xercesc::DOMImplementation& implementation, std::u16string_view namespaceUri,
                                 std::u16string_view rootName)
    : m_implementation(implementation), m_namespace(namespaceUri) {
    m_document = implementation.createDocument(m_namespace.c_str(), std::u16string(rootName).c_str(), nullptr);
    m_document->setXmlStandalone(true);
}

CXmlDomDocument::~CXmlDomDocument() {
    m_document->release();
}

xercesc::DOMElement* CXmlDomDocument::AppendElement(DOMNode& parent, std::u16string_view name) {
    xercesc::DOMElement* element = m_document->createElementNS(m_namespace.c_str(), std::u16string(name).c_str());
    parent.appendChild(element);
    return element;
}

// The node belongs to the document but has no parent yet; the caller has to insert it.
xercesc::DOMText* CXmlDomDocument::CreateTextNode(std::u16string_view text) {
    return m_document->createTextNode(XmlSafeText(text).c_str());
}

void CXmlDomDocument::SetAttribute(xercesc::DOMElement& element, std::u16string_view name, std::u16string_view value) {
    element.setAttribute(std::u16string(name).c_str(), XmlSafeText(value).c_str());
}

std::optional<std::string> CXmlDomDocument::SaveToMemory(const std::vector<std::u16string>& verbatim) {
    // Declared before the serializer, so it is destroyed after it, and the indentation is removed
    // on the failure return as well.
    const Indenter indenter(*m_document, verbatim);
    if (xercesc::DOMElement* root = GetRootElement()) {
        const_cast<Indenter&>(indenter).Indent(*root, 0);
    }

    const auto release = [](auto* object) { object->release(); };
    const std::unique_ptr<xercesc::DOMLSSerializer, decltype(release)> serializer(m_implementation.createLSSerializer(),
                                                                                  release);
    const std::unique_ptr<xercesc::DOMLSOutput, decltype(release)> output(m_implementation.createLSOutput(), release);
    serializer->setNewLine(u"\r\n");
    xercesc::DOMConfiguration& configuration = *serializer->getDomConfig();
    // Leaves out attributes that are present only as defaults. The check comes first because
    // setParameter throws for a setting that is not supported.
    if (configuration.canSetParameter(XMLUni::fgDOMWRTDiscardDefaultContent, true)) {
        configuration.setParameter(XMLUni::fgDOMWRTDiscardDefaultContent, true);
    }
    xercesc::MemBufFormatTarget target;
    output->setEncoding(u"UTF-8");
    output->setByteStream(&target);
    if (!serializer->write(m_document, output.get())) {
        return std::nullopt;
    }
    // The serializer ends only its own lines with the new-line sequence, not those of the indentation. The text
    // nodes hold no line feed of their own, and a carriage return in them is written as a reference.
    const std::string_view written(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    std::string bytes;
    bytes.reserve(written.size() + written.size() / 16);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A line feed after a carriage return is already complete; one from the indentation gets
        // its carriage return here, so "\n  <a>" becomes "\r\n  <a>".
        if (written[i] == '\n' && (i == 0 || written[i - 1] != '\r')) {
            bytes += '\r';
        }
        bytes += written[i];
    }
    // Without pretty printing the serializer puts the root on the line of the declaration.
    if (const std::size_t end = bytes.find("?>"); end != std::string::npos && bytes.compare(end + 2, 2, "\r\n") != 0) {
        bytes.insert(end + 2, "\r\n");
    }
    if (!bytes.ends_with("\r\n")) {
        bytes += "\r\n";
    }
    return bytes;
}
