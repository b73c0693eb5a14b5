/*
 * Tests the DOM parser wrapper and its iterators: reading values, handling broken input, and the
 * limits on what a document may make the parser do. The fixture gives each test a fresh folder,
 * platform and parser, and a test may parse several documents in turn with that parser. Refusal
 * shows as a null result, while access to files or the network is observed from outside, by a file
 * watch and a listening socket.
 */
#include "framework/xml/xml_dom.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <xercesc/util/XMLUni.hpp>

#include "support/files.h"

namespace {

class XmlDom : public testing::Test {
protected:
    test::TempDir m_dir;
    // The parser refers to the platform, so the platform is declared first and destroyed last.
    CVunXmlPlatform m_platform;
    CVunXmlDomParser m_parser{m_platform};
};

struct ErrorCounter : xercesc::DOMErrorHandler {
    // The count is at least 1 after the increment, so this returns true, which tells the parser to
    // carry on after the error.
    bool handleError(const xercesc::DOMError&) override { return ++errors > 0; }
    int errors = 0;
};

std::u16string TextsOf(CVunXmlElementIter elements) {
    std::u16string texts;
    // Ends each element's text with "|", so an element without text still leaves a mark.
    for (; elements.IsValid(); elements.Next()) {
        texts += VunXmlGetText(elements.Get()) + std::u16string(u"|");
    }
    return texts;
}

TEST_F(XmlDom, WalksAFileWhoseNameLooksLikeAUri) {
    // Read as a URI, "%20" would turn into a space and "#" would cut the name off; the byte E4
    // alone is not valid UTF-8 either. The file is found only if the name is used byte for byte.
    const auto* root = m_parser.Load(test::WriteFile(
        m_dir / "a%20b#\xE4.xml",
        "<r>t<b> </b><a>Tür</a><!--c--><a><!--c-->late</a><a><?p x?>P<![CDATA[&]]>Q</a><b><a/>x</b></r>"));
    ASSERT_NE(root, nullptr);
    // Neither a comment nor an instruction hides the text behind it, and character data is text; text behind a child
    // element is not the element's value.
    EXPECT_EQ(TextsOf(CVunXmlElementIter(root)), u" |Tür|late|P&Q||");
    EXPECT_EQ(TextsOf(CVunXmlElementIter(root, u"a")), u"Tür|late|P&Q|");
    EXPECT_FALSE(CVunXmlElementIter(root->getFirstElementChild()).IsValid());
    // The node iterator stops at the leading text "t", which the element iterator above passes
    // over.
    EXPECT_TRUE(VunXmlStrEqual(CVunXmlNodeIter(root).Get()->getNodeValue(), u"t"));
    EXPECT_EQ(m_parser.Load(m_dir / "missing.xml"), nullptr);
}

TEST_F(XmlDom, GivesHalfADocumentOnlyToWhoHearsOfTheError) {
    // The same unclosed text is parsed twice. Without a handler the result is null; with one that
    // lets the parser continue, the part read so far is returned.
    EXPECT_EQ(m_parser.LoadFromMemory("<r><a/><b>"), nullptr);
    ErrorCounter counter;
    m_parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMErrorHandler, &counter);
    EXPECT_NE(m_parser.LoadFromMemory("<r><a/><b>"), nullptr);
    EXPECT_EQ(counter.errors, 1);
}

TEST_F(XmlDom, ReadsNoOtherFileAndMakesNoRequest) {
    const auto secret = test::WriteFile(m_dir / "secret", "secret");
    // Non-blocking, so that the read at the end returns at once when no event is waiting. The
    // watch is added after the file has been written, so writing it does not count as an opening.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, secret.c_str(), IN_OPEN), 0);

    const int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The socket was bound to port 0; this fetches the port the system chose, which the address
    // below needs.
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &size), 0);
    ASSERT_EQ(listen(server, 8), 0);

    // With schema processing on, the schema location in the last document would be followed if
    // nothing prevented it.
    m_parser.GetConfiguration().setParameter(xercesc::XMLUni::fgXercesSchema, true);
    for (const std::string& uri : {secret.string(), "file://" + secret.string(),
                                   "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x"}) {
        // Each address is tried as external DTD, general entity, parameter entity and schema
        // location. Only the first must still yield a document; for the others it matters only
        // that nothing is opened.
        EXPECT_NE(m_parser.LoadFromMemory("<!DOCTYPE r SYSTEM '" + uri + "'><r/>"), nullptr);
        m_parser.LoadFromMemory("<!DOCTYPE r [<!ENTITY e SYSTEM '" + uri + "'>]><r>&e;</r>");
        m_parser.LoadFromMemory("<!DOCTYPE r [<!ENTITY % e SYSTEM '" + uri + "'>%e;]><r/>");
        m_parser.LoadFromMemory("<r xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:noNamespaceSchemaLocation='" +
                                uri + "'/>");
    }

    char event[1024];
    EXPECT_LT(read(watch, event, sizeof event), 0);
    // A connection attempt would wait in the listen queue even though nobody has accepted it yet,
    // so a failing accept shows that none was made.
    EXPECT_LT(accept(server, nullptr, nullptr), 0);
    close(watch);
    close(server);
}

// Thirty entities, each twice the one before.
std::string Doublings(const std::string& kind, const std::string& reference, const std::string& seed) {
    // `e0` holds the seed and each further entity names the one before it twice, so `e1` is
    // "&e0;&e0;" and `e30` stands for 2^30 = 1073741824 seeds. `kind` is "% " for parameter
    // entities. Their reference is written with "&#37;", because a bare percent sign is not
    // allowed inside a declaration here; it becomes one when the value is read.
    std::string declarations = "<!ENTITY " + kind + "e0 '" + seed + "'>";
    for (int level = 1; level <= 30; ++level) {
        const std::string inner = reference + "e" + std::to_string(level - 1) + ";";
        declarations += "<!ENTITY " + kind + "e" + std::to_string(level) + " '" + inner + inner + "'>";
    }
    return declarations;
}

TEST_F(XmlDom, BoundsTheExpansionOfDeclaredEntitiesOnly) {
    // Expansion is reached through content, through an attribute's default and through a parameter
    // entity. The last two show that size by doubling is not the only ground: an entity that names
    // a later one is refused, and so is a single value of 100000 characters.
    const std::pair<std::string, std::string> bombs[] = {
        {Doublings("", "&", "x"), "&e30;"},
        {Doublings("", "&", "") + "<!ATTLIST r a CDATA '&e30;'>", ""},
        {Doublings("% ", "&#37;", "<!-- -->") + "%e30;", ""},
        {"<!ENTITY early '&late;'><!ENTITY late 'x'>", "&early;"},
        {"<!ENTITY long '" + std::string(100000, 'x') + "'>", "&long;"},
    };
    for (const auto& [declarations, content] : bombs) {
        EXPECT_EQ(m_parser.LoadFromMemory("<!DOCTYPE r [" + declarations + "]><r>" + content + "</r>"), nullptr)
            << declarations.substr(0, 60);
    }
    // "&#38;#60;" becomes "&#60;" when the entity is declared and "<" only when it is used, so the
    // nested references resolve in two steps and the text still passes.
    const auto* harmless = m_parser.LoadFromMemory(
        "<!DOCTYPE r [<!ENTITY a 'A &amp; B'><!ENTITY b '&a; 5 &#37; x; &#38;#60;'>]><r>&b;</r>");
    ASSERT_NE(harmless, nullptr);
    EXPECT_TRUE(VunXmlStrEqual(harmless->getTextContent(), u"A & B 5 % x; <"));

    // The markup has 5 * 20000 = 100000 characters, but `&amp;` is predefined and not declared by
    // the document, so it does not count towards the limit.
    std::string escaped = "<r>";
    for (int i = 0; i < 20000; ++i) {
        escaped += "&amp;";
    }
    EXPECT_NE(m_parser.LoadFromMemory(escaped + "</r>"), nullptr);
}

}  // namespace
