/*
 * Tests the helpers that the XML based drivers share: the walk over child elements, the handler
 * that collects parse errors and limits what the parser loads, and the conversion of text to span
 * markup. The fixture holds one parser and one driver that gathers the messages. A handler is
 * installed in the parser before a document is loaded, and is asked about errors afterwards.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/element_walker.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "lvmodel/driver/driver.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

class XmlShared : public testing::Test {
protected:
    // Must be declared before the parser, which is constructed from it.
    CVunXmlPlatform m_platform;
    CVunXmlDomParser m_parser{m_platform};
    CVunLvDriver m_driver{"XML"};
};

std::string Walk(const xercesc::DOMElement* start, bool descend) {
    std::string names;
    for (CVunXmlElementWalker walker(start, descend); !walker.HasEnded(); walker.Next()) {
        // The local name is null for nodes created without namespace support; the tag name then
        // takes its place.
        names +=
            Utf16ToAnsi(walker.Get()->getLocalName() ? walker.Get()->getLocalName() : walker.Get()->getTagName()) + " ";
    }
    return names;
}

TEST_F(XmlShared, WalksBelowTheStartElementOnly) {
    const xercesc::DOMElement* root =
        m_parser.LoadFromMemory("<r><s>t<a><b/><!--c--><c><?p?><d/></c></a>x<e/></s><after/></r>");
    ASSERT_NE(root, nullptr);
    const xercesc::DOMElement* start = root->getFirstElementChild();
    // Document order, with text, comments and processing instructions left out. The sibling behind
    // the start element must not appear, nor the start element itself.
    EXPECT_EQ(Walk(start, true), "a b c d e ");
    EXPECT_EQ(Walk(start, false), "a e ");
    EXPECT_EQ(Walk(start->getLastElementChild(), true), "");
    EXPECT_EQ(Walk(nullptr, true), "");
}

TEST_F(XmlShared, TurnsEachParseErrorIntoAMessageAndGoesOn) {
    CVunLvXmlParserHandler handler(&m_driver);
    handler.Install(m_parser);
    m_parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMValidate, true);
    const xercesc::DOMElement* root = m_parser.LoadFromMemory("<!DOCTYPE r [<!ELEMENT r EMPTY>]>\n<r>\n  <x/></r>");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(handler.HadFatalError());
    ASSERT_FALSE(m_driver.GetMessages().empty());
    EXPECT_EQ(static_cast<int>(m_driver.GetMessages().size()), handler.GetErrorCount());
    for (const LvMessage& message : m_driver.GetMessages()) {
        EXPECT_EQ(message.severity, LvMessage::Severity::Error);
        EXPECT_EQ(message.line, 3);
        EXPECT_GT(message.column, 0);
        EXPECT_FALSE(message.text.IsEmpty());
    }

    // Half a file: what came before is there, and the handler knows it is not all.
    CVunLvXmlParserHandler cut(&m_driver);
    cut.Install(m_parser);
    // A broken document still returns a root, so a result that is not null does not prove a
    // complete file; the caller has to ask HadFatalError.
    ASSERT_NE(m_parser.LoadFromMemory("<r><a/><b>"), nullptr);
    EXPECT_TRUE(cut.HadFatalError());
}

TEST_F(XmlShared, BuildsOnlyTheDocumentElementInTestMode) {
    CVunLvXmlParserHandler handler;
    // The root comes back without children, although the document has some, and skipping them does
    // not count as an error.
    handler.SetTestMode(true);
    handler.Install(m_parser);
    const xercesc::DOMElement* root = m_parser.LoadFromMemory("<r a='1'><b><c/></b>text<d/></r>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getFirstElementChild(), nullptr);
    EXPECT_EQ(handler.GetErrorCount(), 0);
}

TEST_F(XmlShared, LetsNoFileNameWhatTheParserOpens) {
    test::TempDir dir;
    const auto secret = test::WriteFile(dir / "secret.xsd", "<!ENTITY x 'secret'>");
    // The watch starts after the file has been written, so only later opens are recorded.
    // Non-blocking mode makes the read below return -1 at once when there are none.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, secret.c_str(), IN_OPEN), 0);

    CVunLvXmlParserHandler handler(&m_driver);
    handler.Install(m_parser);
    // Schema processing and loading are switched on deliberately, so the parser has a reason to
    // open the file named in the schema location further down.
    m_parser.GetConfiguration().setParameter(xercesc::XMLUni::fgXercesSchema, true);
    m_parser.GetConfiguration().setParameter(xercesc::XMLUni::fgXercesLoadSchema, true);
    const std::string uri = secret.string();
    const auto* entity = m_parser.LoadFromMemory("<!DOCTYPE r [<!ENTITY e SYSTEM '" + uri + "'>]><r>&e;</r>");
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(VunXmlStrEqual(entity->getTextContent(), u""));
    m_parser.LoadFromMemory("<r xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:noNamespaceSchemaLocation='" +
                            uri + "'/>");

    char event[1024];
    EXPECT_LT(read(watch, event, sizeof event), 0);
    close(watch);
}

TEST(SpanMarkup, EscapesWhatMarkupWouldTakeAndSplitsLines) {
    // Each line gets its own span, so a final line feed yields an empty one and an empty text
    // yields one as well. A carriage return does not split and stays in the text.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"", u"<span></span>"},
        {u"a\nb", u"<span>a</span><br/><span>b</span>"},
        {u"\"&'<>\r", u"<span>&quot;&amp;&#x27;&lt;&gt;\r</span>"},
        {u"Tür\n", u"<span>Tür</span><br/><span></span>"},
    };
    for (const auto& [text, markup] : cases) {
        EXPECT_EQ(VunLvTextToSpanMarkup(text), markup);
    }
}

}  // namespace
