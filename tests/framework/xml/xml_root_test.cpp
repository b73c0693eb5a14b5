/*
 * Checks the quick reader of a file's root element against Xerces over a table of file beginnings.
 * Each one is written to a file, and `VunXmlPlainRoot` must accept or decline it as the table
 * says. Where it accepts, `LoadRoot` reads the same file, and the local name and namespace have to
 * match.
 */
#include "framework/xml/tree/xml_root.h"

#include <gtest/gtest.h>

#include "framework/xml/xml_dom.h"
#include "support/files.h"

namespace {

// The probes take the plain root where there is one and ask Xerces otherwise: a plain root must be Xerces' own.
TEST(XmlRoot, PlainRootIsXercesRootOrLeftToXerces) {
    test::TempDir dir;
    const CVunXmlPlatform platform;
    struct Case {
        std::string_view start;
        bool plain;
    };
    // The first entry breaks off in an undefined entity and still counts as plain, because only
    // the text up to the end of the root's start tag matters. Entries marked false include
    // malformed tags, but also legal XML such as a comment, a DOCTYPE or another encoding before
    // the root, which is left to Xerces. `p:a` and `q:a` clash because both prefixes stand for
    // "urn:x".
    constexpr Case kCases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<VUNLV xmlns=\"urn:a\">\n  <x>&bad;", true},
        {"<onlv xmlns='urn:b'/>", true},
        {"<r/>", true},
        {"\n\t<r\n a=\"1\"\tb='2' >", true},
        {"<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\">", true},
        {"<r xmlns:xsi=\"urn:i\" xsi:schemaLocation=\"urn:a a.xsd\" xmlns=\"urn:a\">", true},
        {"<r xmlns=\"\">", true},
        {"<p:r>", false},
        {"<p:r xmlns:p=\"\">", false},
        {"<r q:a=\"1\">", false},
        {"<r xml:lang=\"de\">", false},
        {"<xml:r>", false},
        {"<r xmlns:xml=\"http://www.w3.org/XML/1998/namespace\">", false},
        {"<r a=\"1\" a=\"2\">", false},
        {"<r p:a=\"1\" q:a=\"2\" xmlns:p=\"urn:x\" xmlns:q=\"urn:x\">", false},
        {"<r a=\"x&amp;y\">", false},
        {"<r a=\"x<y\">", false},
        {"<r a=\"line\nbreak\">", false},
        {"<r a=1>", false},
        {"<r a=\"1\"b=\"2\">", false},
        {"<r xmlns=\"urn:\xC3\xA4\">", false},
        {"<\xC3\xA4/>", false},
        {"\xEF\xBB\xBF<r/>", false},
        {" <?xml version=\"1.0\"?><r/>", false},
        {"<?xml version=\"1.1\"?><r/>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", false},
        {"<!DOCTYPE r><r/>", false},
        {"<!-- c --><r/>", false},
        {"<?pi x?><r/>", false},
        {"<r", false},
        {"", false},
        {"text", false},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.start));
        const std::filesystem::path file = test::WriteFile(dir / ("f" + std::to_string(n++) + ".xml"), c.start);
        const std::optional<VunXmlRoot> plain = VunXmlPlainRoot(file);
        ASSERT_EQ(plain.has_value(), c.plain);
        if (!plain) {
            continue;
        }
        CVunXmlDomParser parser(platform);
        const CVunXmlElement* root = parser.LoadRoot(file, {});
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(plain->localName, std::u16string_view(root->getLocalName()));
        // Xerces gives null for an element without a namespace, whereas the plain reader gives an
        // empty text; the two count as equal.
        EXPECT_EQ(plain->namespaceUri, std::u16string_view(root->getNamespaceURI() ? root->getNamespaceURI() : u""));
    }
}

}  // namespace
