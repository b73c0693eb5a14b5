#include "framework/xml/bounded_parser.h"

#include <algorithm>
#include <xercesc/internal/XMLScanner.hpp>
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
    DOMLSParserImpl::startElement(element, uriId, prefix, attributes, attributeCount, isEmpty, isRoot);
}

void BoundedXmlParser::endElement(const xercesc::XMLElementDecl& element, unsigned int uriId, bool isRoot,
                                  const XMLCh* prefix) {
    --m_depth;
    DOMLSParserImpl::endElement(element, uriId, isRoot, prefix);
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
