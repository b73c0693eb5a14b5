// Xerces' DOM parser with a limit on what a declared entity may expand to.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <xercesc/parsers/DOMLSParserImpl.hpp>

// Xerces' own limit counts expansions whatever their length, and none of those inside a DOCTYPE. So an entity is
// weighed when it is declared: one that is too long, or refers to one not declared yet, is a fatal error.
class BoundedXmlParser : public xercesc::DOMLSParserImpl {
public:
    void resetDocType() override;
    void entityDecl(const xercesc::DTDEntityDecl& entity, bool isParameter, bool isIgnored) override;

private:
    std::size_t ExpandedLength(std::u16string_view value, bool isParameter) const;

    // By the way they are referred to: "&name" or "%name".
    std::map<std::u16string, std::size_t, std::less<>> m_lengths;
};
