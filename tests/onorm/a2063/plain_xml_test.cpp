#include <gtest/gtest.h>

#include <string>

#include "framework/xml/xml_dom.h"
#include "onorm/a2063/read/import_dom.h"
#include "onorm/a2063/read/plain_xml.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

constexpr CVunXmlTreeFilter kFilter{
    .needsNamespace = true, .dropsLayoutAfterValue = true, .keepLayoutIn = onorm_xml::kTextElements};

std::string Text(const char16_t* text) {
    return text ? Utf16ToUtf8(text) : "(null)";
}

// Everything of a tree that a reader can see.
std::string Dump(const CVunXmlNode* node) {
    std::string dump = std::to_string(node->getNodeType()) + "<" + Text(node->getNodeName()) + "|" +
                       Text(node->getLocalName()) + "|" + Text(node->getNamespaceURI()) + "|" +
                       Text(node->getNodeValue());
    if (node->getNodeType() == CVunXmlNode::ELEMENT_NODE) {
        const auto* element = static_cast<const CVunXmlElement*>(node);
        dump += "|value=" + Text(element->ValueText());
        for (std::size_t i = 0; i < element->AttributeCount(); ++i) {
            const CVunXmlAttribute& attribute = element->Attributes()[i];
            dump += " @" + Text(attribute.name->qualified) + "|" + Text(attribute.name->local) + "|" +
                    Text(attribute.name->uri) + "=" + Text(attribute.value) + (attribute.specified ? "" : "!");
        }
        for (const CVunXmlNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
            dump += Dump(child);
        }
    }
    return dump + ">";
}

class PlainXml : public testing::Test {
protected:
    // The tree of the plain reader, or "left" where it leaves the file to Xerces.
    std::string Plain(std::string_view bytes) {
        // The tree's names are the reader's.
        onorm_xml::PlainXmlReader reader;
        CVunXmlTreeBuilder tree(kFilter);
        if (!reader.ReadFile(test::WriteFile(m_file, bytes), tree)) {
            return "left";
        }
        return tree.Root() ? Dump(tree.Root()) : "no root";
    }

    std::string Xerces(std::string_view bytes) {
        CVunXmlDomParser parser(m_platform);
        const CVunXmlElement* root = parser.LoadTree(test::WriteFile(m_file, bytes), kFilter);
        return root ? Dump(root) : "no root";
    }

    CVunXmlPlatform m_platform;
    test::TempDir m_dir;
    std::filesystem::path m_file = m_dir / "a.onlv";
};

constexpr std::string_view kRoot = R"(<onlv xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">)";

TEST_F(PlainXml, BuildsTheTreeThatXercesBuilds) {
    const std::string cases[] = {
        std::string(kRoot) + "<a nr=\"01\"/></onlv>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n" + std::string(kRoot) +
            "\n  <metadaten>\n    <dateiname>d.onlv</dateiname>\n  </metadaten>\n</onlv>\n",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>" + std::string(kRoot) + "<a>x</a></onlv>",
        // Line ends of every kind, in texts and in values, and the blanks of a value.
        std::string(kRoot) + "<a x=\"1\r\n2\t3\n4\r5&#9;6&#10;7\">a\r\nb\rc\nd</a>\r\n</onlv>",
        // References, characters of every length, and brackets that end nothing.
        std::string(kRoot) +
            "<a>&lt;&gt;&amp;&quot;&apos;&#228;&#xE4;&#x1F600;\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80]x]]</a>"
            "<b y='\"&apos;' z=\"'\"/></onlv>",
        // Texts with their layout, comments, character data and paragraphs in pieces.
        std::string(kRoot) +
            "<langtext>\n <p>vor<![CDATA[ <b>x</b> ]]>nach <!-- k --> mehr</p>\n <p/>\n</langtext>"
            "<!-- außen --><c>\n  <d/>\n  t\n</c></onlv><!-- danach -->\n",
        // Another namespace, and none, leave their elements out.
        std::string(kRoot) + "<fremd xmlns=\"urn:x\"><a/></fremd><leer xmlns=\"\"><b/></leer><a/></onlv>",
        "<onlv><a/></onlv>",
        // Files of other programs: the schema instance and other namespaces declared and used, on the root and
        // below, prefixed elements in the document's namespace and out of it, a declaration after its use, and a
        // prefix bound anew inside.
        "<onlv xmlns=\"http://www.oenorm.at/schema/A2063/2015-07-15\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "  xsi:schemaLocation=\"http://www.oenorm.at/schema/A2063/2015-07-15  ONLV.xsd\"><a nr=\"1\"/></onlv>",
        "<onlv xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"o.xsd\" "
        "xmlns=\"http://www.oenorm.at/schema/A2063/2015-07-15\" xmlns:v=\"urn:v\"><a v:x=\"1\" x=\"2\"/>"
        "<v:fremd><a/></v:fremd><b w:y=\"3\" xmlns:w=\"urn:w\" xmlns:v=\"urn:v2\"><v:c/></b></onlv>",
        "<o:onlv xmlns:o=\"http://www.oenorm.at/schema/A2063/2015-07-15\"><o:a o:nr=\"01\"><o:b/></o:a>"
        "<x:a xmlns:x=\"urn:x\"/></o:onlv >",
        std::string(kRoot) + "<a xmlns:x=\"urn:x\" xmlns:y=\"urn:y\" x:b=\"1\" y:b=\"2\" b=\"3\"/></onlv>",
        std::string("<onlv   xmlns = \"http://www.oenorm.at/schema/A2063/2015-07-15\"  ><a\n nr\t=\t'1'\n/></onlv >"),
    };
    for (const std::string& bytes : cases) {
        const std::string plain = Plain(bytes);
        EXPECT_NE(plain, "left") << bytes;
        EXPECT_EQ(plain, Xerces(bytes)) << bytes;
    }
}

// What Xerces refuses, and what only it reads: a document type, another encoding, prefixes, instructions.
TEST_F(PlainXml, LeavesToXercesWhatItDoesNotReadExactly) {
    const std::string root(kRoot);
    const std::string cases[] = {
        "",
        root + "<a>",
        root + "<a></b></onlv>",
        root + "</onlv><b/>",
        root + "</onlv>x",
        " <?xml version=\"1.0\"?>" + root + "</onlv>",
        "<?xml version=\"1.1\"?>" + root + "</onlv>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + root + "</onlv>",
        "<?xml version=\"1.0\" encodng=\"UTF-8\"?>" + root + "</onlv>",
        "<!DOCTYPE onlv []>" + root + "</onlv>",
        root + "<?pi x?></onlv>",
        // Prefixes unbound, bound to nothing or to XML's own, of XML itself, or two names that are one.
        root + "<x:a/></onlv>",
        root + "<a x:b=\"1\"/></onlv>",
        root + "<a><b xmlns:x=\"urn:x\"/><x:c/></a></onlv>",
        root + "<x:a xmlns:x=\"urn:x\"></y:a></onlv>",
        root + "<a xmlns:x=\"\"/></onlv>",
        root + "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/></onlv>",
        root + "<a xmlns:xmlns=\"urn:x\"/></onlv>",
        root + "<a xmlns:x=\"http://www.w3.org/2000/xmlns/\"/></onlv>",
        root + "<a xml:lang=\"de\"/></onlv>",
        root + "<a xmlns:x=\"urn:x\" xmlns:y=\"urn:x\" x:b=\"1\" y:b=\"2\"/></onlv>",
        root + "<a:b:c xmlns:a=\"urn:a\"/></onlv>",
        root + "<a: xmlns:a=\"urn:a\"/></onlv>",
        // The schema instance where it asks more than where the schemas lie.
        root + "<a xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"t\"/></onlv>",
        root + "<a xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/></onlv>",
        root + "<a xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:schemaLocation=\"urn:a\"/></onlv>",
        root + "<a xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:schemaLocation=\" \"/></onlv>",
        root + "<a b=\"1\" b=\"2\"/></onlv>",
        root + "<a b=\"1\"c=\"2\"/></onlv>",
        root + "<a b=\"<\"/></onlv>",
        root + "<a b=1/></onlv>",
        root + "<a>&x;</a></onlv>",
        root + "<a>a & b</a></onlv>",
        root + "<a>&#0;&#xD800;</a></onlv>",
        root + "<a>]]></a></onlv>",
        root + "<a>\x01</a></onlv>",
        root + "<a>\xFF</a></onlv>",
        root + "<a>\xC0\x80</a></onlv>",
        root + "<a>\xED\xA0\x80</a></onlv>",
        root + "<a>\xEF\xBF\xBE</a></onlv>",
        root + "<a>\xE2\x82</a></onlv>",
        root + "<!-- a -- b --></onlv>",
        root + "<![CDATA[x</onlv>",
        std::string("\xFF\xFE<\0o\0", 6),
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(Plain(bytes), "left") << bytes;
    }
}

// Runs of plain text are passed over many bytes at a time: whatever ends a run is found at every place of such a
// block, in texts and in values, and a byte that Xerces refuses is still refused.
TEST_F(PlainXml, FindsTheEndOfARunAtEveryPlaceOfItsBlock) {
    const std::string root(kRoot);
    for (std::size_t at = 0; at < 34; ++at) {
        const std::string before(at, 'x');
        const std::string after(19, 'y');
        for (const std::string_view piece :
             {"\t", "\n", "\r\n", "&amp;", "]", "'", "\"", "\xC3\xA4", "\xE2\x82\xAC", "\x7F", "<b/>"}) {
            std::string bytes = root + "<a>" + before + std::string(piece) + after + "</a>";
            if (piece != "<b/>") {
                const char quote = piece == "\"" ? '\'' : '"';
                bytes += "<c v=" + std::string(1, quote) + before + std::string(piece) + after + quote + "/>";
            }
            bytes += "</onlv>";
            const std::string plain = Plain(bytes);
            EXPECT_NE(plain, "left") << bytes;
            EXPECT_EQ(plain, Xerces(bytes)) << bytes;
        }
        for (const std::string_view refused : {"\x01", "\xFF", "\xC0\x80"}) {
            EXPECT_EQ(Plain(root + "<a>" + before + std::string(refused) + after + "</a></onlv>"), "left") << at;
            EXPECT_EQ(Plain(root + "<c v=\"" + before + std::string(refused) + after + "\"/></onlv>"), "left") << at;
        }
    }
}

// Elements nested deeper than Xerces lets through are its to refuse in its words.
TEST_F(PlainXml, LeavesDeepNestingAndReadsAcrossItsBuffer) {
    std::string deep(kRoot);
    for (int i = 0; i < 1200; ++i) {
        deep += "<b>";
    }
    EXPECT_EQ(Plain(deep), "left");

    // Texts, names and values longer than what one read brings, and one that ends on a line end.
    std::string large(kRoot);
    for (int i = 0; i < 3000; ++i) {
        large += "<position nr=\"" + std::to_string(i) + "\" text=\"" + std::string(97, 'v') + "\">" +
                 std::string(static_cast<std::size_t>(i % 7) * 40, 't') + "\xC3\xA4\r\n</position>\r";
    }
    large += "<lang>" + std::string(600000, 'x') + "</lang></onlv>";
    EXPECT_EQ(Plain(large), Xerces(large));
    EXPECT_NE(Plain(large), "left");
}

}  // namespace
