// Xerces' DOM parser with a limit on what a declared entity may expand to.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <xercesc/parsers/DOMLSParserImpl.hpp>

#include "framework/xml/tree/xml_tree.h"

// Xerces' own limit counts expansions whatever their length, and none of those inside a DOCTYPE. So an entity is
// weighed when it is declared: one that is too long, or refers to one not declared yet, is a fatal error.
//
// Xerces looks up the namespace of each element through all the elements that enclose it, so deep nesting costs time
// by its square. A document nested deeper than kMaxDepth ends the parse with XmlNestingError.
class BoundedXmlParser : public xercesc::DOMLSParserImpl {
public:
    static constexpr int kMaxDepth = 1000;

    // With a builder the document's content goes into its tree instead of the DOM, which then holds only the
    // document and its type. Not owned; null for the DOM.
    void SetTreeBuilder(CVunXmlTreeBuilder* builder) {
        m_builder = builder;
        m_sink = builder;
    }
    // The same for any receiver of the content; it cannot stop at the root.
    void SetEventSink(CVunXmlEventSink* sink) {
        m_builder = nullptr;
        m_sink = sink;
    }
    // With a builder: once the document element has been met, the parse ends with XmlParseStopped unless `readOn`
    // says to read on. Empty: the whole document is read.
    void SetStopAtRoot(std::function<bool(const CVunXmlElement&)> readOn) { m_readOn = std::move(readOn); }

    void resetDocType() override;
    void entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) override;
    void startDocument() override;
    void startElement(const xercesc::XMLElementDecl& element, unsigned int uriId, const XMLCh* prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t attributeCount, bool isEmpty,
                      bool isRoot) override;
    void endElement(const xercesc::XMLElementDecl& element, unsigned int uriId, bool isRoot,
                    const XMLCh* prefix) override;
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void docComment(const XMLCh* comment) override;
    void docPI(const XMLCh* target, const XMLCh* data) override;

private:
    std::size_t ExpandedLength(std::u16string_view value, bool isParameter) const;

    // By the way they are referred to: "&name" or "%name".
    std::map<std::u16string, std::size_t, std::less<>> m_lengths;
    int m_depth = 0;
    CVunXmlEventSink* m_sink = nullptr;
    CVunXmlTreeBuilder* m_builder = nullptr;
    std::function<bool(const CVunXmlElement&)> m_readOn;
    std::vector<CVunXmlTreeBuilder::AttributeInput> m_attributes;
};

struct XmlNestingError : std::runtime_error {
    XmlNestingError();
};

// Ends a parse that has read what it was asked for.
struct XmlParseStopped {};
