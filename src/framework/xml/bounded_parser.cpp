#include "framework/xml/bounded_parser.h"

#include <algorithm>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

namespace {

constexpr std::size_t kMaxEntityLength = 1024;
constexpr std::u16string_view kPredefined[] = {u"&amp", u"&apos", u"&gt", u"&lt", u"&quot"};

// The reference that a text starts with, without its semicolon; empty where there is none.
std::u16string_view LeadingReference(std::u16string_view text) {
    const std::size_t end = text.find_first_of(u"; \t\r\n#&%", 1);
    return end != text.npos && end > 1 && text[end] == u';' ? text.substr(0, end) : std::u16string_view();
}

}  // namespace

void BoundedXmlParser::resetDocType() {
    m_lengths.clear();
    DOMLSParserImpl::resetDocType();
}

void BoundedXmlParser::entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) {
    const std::size_t length = ExpandedLength(entity.getValue() ? entity.getValue() : u"", isParameter);
    if (length > kMaxEntityLength) {
        getScanner()->emitError(xercesc::XMLErrs::EntityExpansionLimitExceeded,
                                std::to_string(kMaxEntityLength).c_str());
    }
    m_lengths.emplace((isParameter ? u"%" : u"&") + std::u16string(entity.getName()), length);
    DOMLSParserImpl::entityDecl(entity, isParameter, isIgnored);
}

XmlNestingError::XmlNestingError()
    : std::runtime_error("Die Elemente sind tiefer als " + std::to_string(BoundedXmlParser::kMaxDepth) +
                         " Ebenen verschachtelt.") {}

void BoundedXmlParser::startDocument() {
    m_depth = 0;
    DOMLSParserImpl::startDocument();
}

void BoundedXmlParser::startElement(const xercesc::XMLElementDecl& element, unsigned int uriId, const XMLCh* prefix,
                                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t attributeCount,
                                    bool isEmpty, bool isRoot) {
    if (!isEmpty && ++m_depth > kMaxDepth) {
        throw XmlNestingError();
    }
    if (!m_sink) {
        DOMLSParserImpl::startElement(element, uriId, prefix, attributes, attributeCount, isEmpty, isRoot);
        return;
    }
    xercesc::XMLScanner& scanner = *getScanner();
    const bool namespaces = scanner.getDoNamespaces();
    m_attributes.clear();
    for (XMLSize_t i = 0; i < attributeCount; ++i) {
        const xercesc::XMLAttr& attribute = *attributes.elementAt(i);
        // As the DOM has them: a namespace declaration in its own namespace, which the scanner does not give it.
        unsigned int attributeUri = attribute.getURIId();
        if (std::u16string_view(attribute.getName()) == xercesc::XMLUni::fgXMLNSString ||
            std::u16string_view(attribute.getPrefix()) == xercesc::XMLUni::fgXMLNSString) {
            attributeUri = scanner.getXMLNSNamespaceId();
        }
        m_attributes.push_back({.qualified = attribute.getQName(),
                                .local = namespaces ? attribute.getName() : nullptr,
                                .uri = namespaces && attributeUri != scanner.getEmptyNamespaceId()
                                           ? scanner.getURIText(attributeUri)
                                           : nullptr,
                                .value = attribute.getValue(),
                                .specified = attribute.getSpecified()});
    }
    m_sink->StartElement(element.getFullName(), namespaces ? element.getBaseName() : nullptr,
                         namespaces ? scanner.getURIText(uriId) : nullptr, m_attributes, isEmpty);
    if (isRoot && m_readOn && m_builder) {
        const bool readOn = m_builder->Root() && m_readOn(*m_builder->Root());
        m_readOn = nullptr;
        if (!readOn) {
            throw XmlParseStopped();
        }
    }
}

void BoundedXmlParser::endElement(const xercesc::XMLElementDecl& element, unsigned int uriId, bool isRoot,
                                  const XMLCh* prefix) {
    --m_depth;
    if (m_sink) {
        m_sink->EndElement();
        return;
    }
    DOMLSParserImpl::endElement(element, uriId, isRoot, prefix);
}

void BoundedXmlParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    if (m_sink) {
        m_sink->Characters(std::u16string_view(chars, length), cdataSection);
    } else {
        DOMLSParserImpl::docCharacters(chars, length, cdataSection);
    }
}

// The DOM keeps the white space between elements too, which its readers pass over.
void BoundedXmlParser::ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    if (m_sink) {
        if (getIncludeIgnorableWhitespace()) {
            m_sink->Characters(std::u16string_view(chars, length), cdataSection);
        }
    } else {
        DOMLSParserImpl::ignorableWhitespace(chars, length, cdataSection);
    }
}

void BoundedXmlParser::docComment(const XMLCh* comment) {
    if (m_sink) {
        m_sink->Comment(comment ? comment : u"");
    } else {
        DOMLSParserImpl::docComment(comment);
    }
}

void BoundedXmlParser::docPI(const XMLCh* target, const XMLCh* data) {
    if (m_sink) {
        m_sink->ProcessingInstruction(target ? target : u"", data ? data : u"");
    } else {
        DOMLSParserImpl::docPI(target, data);
    }
}

// The references count as text too, or nesting empty entities would cost time without adding length.
std::size_t BoundedXmlParser::ExpandedLength(std::u16string_view value, bool isParameter) const {
    const std::u16string_view signs = isParameter ? u"&%" : u"&";
    std::size_t length = value.size();
    for (std::size_t at = value.find_first_of(signs); at != value.npos; at = value.find_first_of(signs, at + 1)) {
        const std::u16string_view reference = LeadingReference(value.substr(at));
        if (!reference.empty() && std::ranges::count(kPredefined, reference) == 0) {
            const auto known = m_lengths.find(reference);
            length += known == m_lengths.end() ? kMaxEntityLength : known->second;
        }
    }
    return length;
}
