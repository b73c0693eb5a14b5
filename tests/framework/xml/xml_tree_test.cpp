/*
 * Checks the project's own XML tree and its spool by reading the same documents in two ways and
 * comparing descriptions of them. Describe turns the Xerces DOM or a CVunXmlNode tree into one
 * string, so that the DOM serves as the measure for LoadTree, and the whole tree in turn for what
 * CVunXmlSpool rebuilds. A spool is filled by LoadEvents and closed by Finish before BuildTree,
 * CountBelow or a Walk reads it. The fixture's folder and platform outlive the parsers, which are
 * local to the tests.
 */
#include "framework/xml/tree/xml_tree.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/tree/xml_spool.h"
#include "framework/xml/xml_dom.h"
#include "support/files.h"

namespace {

// Xerces goes on after an error if the handler returns true. The count is raised before it is
// compared, so the result is true while errors are tallied.
struct ErrorCounter : xercesc::DOMErrorHandler {
    bool handleError(const xercesc::DOMError& error) override {
        fatal += error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR ? 1 : 0;
        return ++errors > 0;
    }
    int errors = 0;
    int fatal = 0;
};

// A null pointer gets a mark of its own, so that the comparison tells it from an empty string.
std::u16string Text(const char16_t* text) {
    return text ? std::u16string(text) : std::u16string(u"(null)");
}

// Writes a node and everything below it, as both trees show it to a reader.
template <class Node>
void Describe(const Node* node, std::u16string& out) {
    // Goes on through the following siblings, so a caller that wants one element alone must start
    // at its first child, as DescribeAlone does.
    for (; node; node = node->getNextSibling()) {
        // A text "1" gives "[3 #text (null) (null) 1]". The type is written as one digit, which
        // suffices for types up to 9.
        out += u"[" + std::u16string(1, static_cast<char16_t>(u'0' + node->getNodeType())) + u" " +
               Text(node->getNodeName()) + u" " + Text(node->getLocalName()) + u" " + Text(node->getNamespaceURI()) +
               u" " + Text(node->getNodeValue());
        out += u"]";
        Describe(node->getFirstChild(), out);
        // Type 1 is an element in both trees; only then is the cast below valid.
        if (node->getNodeType() == 1) {
            using Element =
                std::conditional_t<std::is_same_v<Node, CVunXmlNode>, const CVunXmlElement, const xercesc::DOMElement>;
            const auto* element = static_cast<Element*>(node);
            // Last: the DOM's joins the pieces of the value in its tree.
            out += u" value=" + std::u16string(VunXmlGetText(element));
            // The sign before the value tells an attribute that is there but empty, "=", from one
            // that is missing, "~".
            for (const char16_t* name : {u"a", u"p:a", u"xmlns", u"xmlns:p", u"missing"}) {
                out += u" " + std::u16string(name) + (element->hasAttribute(name) ? u"=" : u"~") +
                       Text(element->getAttribute(name));
            }
            out += u" first=" +
                   Text(element->getFirstElementChild() ? element->getFirstElementChild()->getTagName() : nullptr);
            out += u" next=" +
                   Text(element->getNextElementSibling() ? element->getNextElementSibling()->getTagName() : nullptr);
        }
        // Closes each node, so that a child and a sibling can't give the same description.
        out += u"/";
    }
}

// Each text's length, which readers take instead of looking for its end, is that of the text.
void ExpectLengthsOfTheTexts(const CVunXmlNode* node) {
    for (; node; node = node->getNextSibling()) {
        // May be null for nodes without a value; a string_view must not be made from null, hence
        // the empty text in its place.
        const char16_t* value = node->getNodeValue();
        EXPECT_EQ(node->NodeValue(), std::u16string_view(value ? value : u""));
        if (node->getNodeType() == CVunXmlNode::ELEMENT_NODE) {
            const auto* element = static_cast<const CVunXmlElement*>(node);
            EXPECT_EQ(element->Value(), std::u16string_view(element->ValueText()));
        }
        ExpectLengthsOfTheTexts(node->getFirstChild());
    }
}

class XmlTree : public testing::Test {
protected:
    test::TempDir m_dir;
    CVunXmlPlatform m_platform;
};

// The tree must show a reader what Xerces' own DOM shows, node for node.
TEST_F(XmlTree, ShowsWhatTheDomShows) {
    // Among them are comments and processing instructions inside a value, CDATA sections side by
    // side, prefixed names, character references and an entity declared in the document.
    const std::string documents[] = {
        "<r>t<b> </b><a>T\xC3\xBCr</a><!--c--><a><!--c-->late</a><a><?p x?>P<![CDATA[&]]>Q</a><b><a/>x</b></r>",
        "<p:r xmlns:p='urn:p' xmlns='urn:d' a='1' p:a='2'><e p:a='&lt;&amp;'>a&amp;b&#x41;c</e><p:e/>\n  </p:r>",
        "<!DOCTYPE r [<!ENTITY e 'ent'>]><r>x&e;y<s>&e;</s></r>",
        "<r><![CDATA[a]]><![CDATA[b]]>c<?pi data?><x/>tail</r>",
    };
    for (const std::string& document : documents) {
        const std::filesystem::path file = test::WriteFile(m_dir / "t.xml", document);
        CVunXmlDomParser dom(m_platform);
        // Set on both parsers alike, because Describe compares local names and namespace URIs,
        // which depend on it.
        dom.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);
        const xercesc::DOMElement* domRoot = dom.Load(file);
        ASSERT_NE(domRoot, nullptr) << document;
        std::u16string expected;
        // The template argument has to be named. Deduced from the root it would be the element
        // type, to which a sibling, a plain node, can't be assigned; Describe also picks its
        // element type by comparing with CVunXmlNode.
        Describe<xercesc::DOMNode>(domRoot, expected);

        CVunXmlDomParser tree(m_platform);
        tree.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);
        const CVunXmlElement* treeRoot = tree.LoadTree(file);
        ASSERT_NE(treeRoot, nullptr) << document;
        std::u16string described;
        Describe<CVunXmlNode>(treeRoot, described);
        EXPECT_EQ(described, expected) << document;
        ExpectLengthsOfTheTexts(treeRoot);
    }
}

// Left out, the layout after an element's value shows as if the file had none, except in the texts that keep it.
TEST_F(XmlTree, LeavesOutTheLayoutAfterAValueOutsideTheTextsThatKeepIt) {
    // Each pair holds the document and what is to be left of it. Blanks after a, b, the comment
    // and t go; those before the first child stay, as in c, and so does "y" with its line end. In
    // the second pair t is the root, and its rule also covers the blanks inside a.
    const std::pair<std::string, std::string> cases[] = {
        {"<r>\n v <a> x </a>\n <b/>\n <!--c-->\n <t>\n <p>w</p>\n <p/> </t>\n <c>\n</c>y\n</r>",
         "<r>\n v <a> x </a><b/><!--c--><t>\n <p>w</p>\n <p/> </t><c>\n</c>y\n</r>"},
        {"<t>\n <a>\n <b/>\n </a>\n</t>", "<t>\n <a>\n <b/>\n </a>\n</t>"},
    };
    constexpr std::u16string_view kTexts[] = {u"t"};
    for (const auto& [document, asIfWritten] : cases) {
        CVunXmlDomParser dom(m_platform);
        // The DOM reads the shortened document and the tree the full one, so equal descriptions
        // mean that exactly the expected layout was dropped.
        const xercesc::DOMElement* domRoot = dom.Load(test::WriteFile(m_dir / "d.xml", asIfWritten));
        ASSERT_NE(domRoot, nullptr) << asIfWritten;
        std::u16string expected;
        Describe<xercesc::DOMNode>(domRoot, expected);

        CVunXmlDomParser tree(m_platform);
        const CVunXmlElement* treeRoot = tree.LoadTree(test::WriteFile(m_dir / "t.xml", document),
                                                       {.dropsLayoutAfterValue = true, .keepLayoutIn = kTexts});
        ASSERT_NE(treeRoot, nullptr) << document;
        std::u16string described;
        Describe<CVunXmlNode>(treeRoot, described);
        EXPECT_EQ(described, expected) << document;
    }
}

TEST_F(XmlTree, LeavesOutWhatTheFilterRefusesWithItsContent) {
    CVunXmlDomParser parser(m_platform);
    parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);
    // r2 lies in the wanted namespace but inside x, which is refused, and so goes with it.
    const auto* root = parser.LoadTree(
        test::WriteFile(m_dir / "t.xml", "<r xmlns='urn:a'>a<x xmlns='urn:b'><r2 xmlns='urn:a'/>gone</x>b<k/></r>"),
        {.onlyNamespace = u"urn:a"});
    ASSERT_NE(root, nullptr);
    // The texts on both sides of the element left out count as one value.
    EXPECT_EQ(std::u16string(VunXmlGetText(root)), u"ab");
    ASSERT_NE(root->getFirstElementChild(), nullptr);
    EXPECT_EQ(std::u16string(root->getFirstElementChild()->getTagName()), u"k");

    // A root that the filter refuses leaves no document element, whatever lies inside it.
    EXPECT_EQ(parser.LoadTree(test::WriteFile(m_dir / "u.xml", "<r><k xmlns='urn:a'/></r>"), {.needsNamespace = true}),
              nullptr);
}

TEST_F(XmlTree, ReadsOnPastTheRootOnlyWhenAsked) {
    // The fault, a y that is never closed, stands behind the root's start tag, so only a parser
    // that reads on can meet it.
    const std::filesystem::path broken = test::WriteFile(m_dir / "t.xml", "<r a='1'><x>text</x><y></r>");
    for (const bool readOn : {false, true}) {
        CVunXmlDomParser parser(m_platform);
        ErrorCounter errors;
        // The parameter is passed as an untyped pointer, so it must be converted to the handler
        // type first.
        parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMErrorHandler,
                                               static_cast<xercesc::DOMErrorHandler*>(&errors));
        bool asked = false;
        // Called with the root once its attributes are known; the result decides whether reading
        // goes on. The flag is needed because the checks inside would pass unseen if the call
        // never came.
        const CVunXmlElement* root = parser.LoadRoot(broken, {}, [&](const CVunXmlElement& element) {
            asked = true;
            EXPECT_EQ(std::u16string(element.getAttribute(u"a")), u"1");
            return readOn;
        });
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(asked);
        // The root comes without content in both rounds, even when the rest of the file was read.
        EXPECT_EQ(root->getFirstChild(), nullptr);
        EXPECT_EQ(errors.fatal, readOn ? 1 : 0);
    }
    // Without anybody told of the fault, a file broken before its root has none.
    CVunXmlDomParser parser(m_platform);
    EXPECT_EQ(parser.LoadRoot(test::WriteFile(m_dir / "u.xml", "<?xml version='1.0'?><<r/>")), nullptr);
}

// An element's own entry and its content, without what follows it.
std::u16string DescribeAlone(const CVunXmlElement& element) {
    std::u16string out = Text(element.getNodeName()) + u" value=" + VunXmlGetText(&element) + u" {";
    // Lists the attributes in their stored order with the parts of their names, so a difference in
    // order fails too, which Describe's fixed questions would not show.
    for (std::size_t i = 0; i < element.AttributeCount(); ++i) {
        const CVunXmlName& name = *element.Attributes()[i].name;
        out += Text(name.qualified) + u"(" + Text(name.local) + u" " + Text(name.uri) + u")=" +
               Text(element.Attributes()[i].value) + u" ";
    }
    Describe<CVunXmlNode>(element.getFirstChild(), out);
    return out + u"}";
}

// Puts a parent before its children and leaves out the starting element, the order and extent that
// CountBelow and Walk are measured against.
void Collect(const CVunXmlElement* element, std::vector<const CVunXmlElement*>& elements) {
    for (const CVunXmlElement* child = element->getFirstElementChild(); child; child = child->getNextElementSibling()) {
        elements.push_back(child);
        Collect(child, elements);
    }
}

// Each element built from the spool is the one that the whole tree holds, and the walk meets them all in its order
// with the elements around them; a text larger than the spool's pieces is kept whole.
TEST_F(XmlTree, TheSpoolGivesEachElementAsTheWholeTreeHoldsIt) {
    const std::string large(400 * 1024, 'L');
    const std::string documents[] = {
        "<r>t<b> </b><a>T\xC3\xBCr</a><!--c--><a><!--c-->late</a><a><?p x?>P<![CDATA[&]]>Q</a><b><a/>x</b></r>",
        "<p:r xmlns:p='urn:p' xmlns='urn:d' a='1' p:a='2'><e p:a='&lt;&amp;'>a&amp;b&#x41;c</e><p:e/>\n  </p:r>",
        "<!DOCTYPE r [<!ENTITY e 'ent'>]><r>x&e;y<s>&e;</s></r>",
        "<r xmlns='urn:a'>a<x xmlns='urn:b'><r2 xmlns='urn:a'/>gone</x>b<k><l/><m>" + large + "</m>z</k><n/></r>",
        "<r/>",
        // Elements and attributes that bear one another's names, over more names than are remembered by place.
        "<r a='1'><a r='2' b='3'/><b a='4'><c b='5'/></b>" +
            [] {
                // e0 bears the attribute e199, e1 bears e198 and so on, so each of the 200 names
                // serves once as an element and once as an attribute.
                std::string many;
                for (int i = 0; i < 200; ++i) {
                    many +=
                        "<e" + std::to_string(i) + " e" + std::to_string(199 - i) + "='" + std::to_string(i) + "'/>";
                }
                return many;
            }() +
            "<a a='6'/></r>",
        "<r xmlns:p='urn:p'><e p:a='1'/><f xmlns:p='urn:q' p:a='2'/><g p:a='3'/></r>",
    };
    for (const std::string& document : documents) {
        const std::filesystem::path file = test::WriteFile(m_dir / "t.xml", document);
        // Only the document with "urn:a" in it is filtered by that namespace. Tree and spool get
        // the same filter, so x must be missing from both.
        const CVunXmlTreeFilter filter{.onlyNamespace = document.find("urn:a") != std::string::npos ? u"urn:a" : u""};
        CVunXmlDomParser whole(m_platform);
        whole.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);
        const CVunXmlElement* root = whole.LoadTree(file, filter);
        ASSERT_NE(root, nullptr) << document;

        CVunXmlDomParser parser(m_platform);
        parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);
        CVunXmlSpool spool(filter);
        ASSERT_TRUE(parser.LoadEvents(file, spool)) << document;
        ASSERT_TRUE(spool.Finish());
        CVunXmlTreeBuilder builder;
        std::vector<CVunXmlSpool::Bare> bare;
        // No names are given to be taken by themselves, so nothing may come bare and the list
        // stays empty.
        ASSERT_TRUE(spool.BuildTree(spool.Root(), builder, {}, bare));
        EXPECT_EQ(DescribeAlone(*builder.Root()), DescribeAlone(*root)) << document;
        EXPECT_TRUE(bare.empty());

        std::vector<const CVunXmlElement*> elements;
        Collect(root, elements);
        EXPECT_EQ(spool.CountBelow(spool.Root()), static_cast<std::int64_t>(elements.size())) << document;
        CVunXmlSpool::Walk walk(spool, spool.Root());
        for (const CVunXmlElement* element : elements) {
            // Has to end the test on failure, as the calls below ask for the element that Next has
            // reached.
            ASSERT_TRUE(walk.Next()) << document;
            EXPECT_EQ(walk.LocalName(), element->LocalOrQualifiedName());
            std::u16string enclosing;
            // The names come as numbers, outermost first. For l in the fourth document this gives
            // "r/k/".
            for (const std::uint32_t name : walk.Ancestors()) {
                enclosing.append(walk.NameOf(name)).append(u"/");
            }
            std::u16string parents;
            // Climbs from the inside outwards, so each name is put in front to reach the same
            // order.
            for (const CVunXmlElement* parent = element->getParentNode(); parent; parent = parent->getParentNode()) {
                parents.insert(0, std::u16string(parent->LocalOrQualifiedName()) + u"/");
            }
            EXPECT_EQ(enclosing, parents) << document;
            ASSERT_TRUE(spool.BuildTree(walk.Current(), builder, {}, bare, &walk));
            EXPECT_EQ(DescribeAlone(*builder.Root()), DescribeAlone(*element)) << document;
        }
        // Next returns false at the end as well as on a fault; Failed tells the two apart.
        EXPECT_FALSE(walk.Next()) << document;
        EXPECT_FALSE(walk.Failed());
    }
}

// A reader takes some elements by themselves: inside another one they come bare, and their places give them whole.
TEST_F(XmlTree, TheSpoolLeavesBareWhatIsTakenByItself) {
    const std::filesystem::path file =
        test::WriteFile(m_dir / "t.xml", "<r><a>1<b k='v'>x<c>deep</c></b>2<d/></a><b/></r>");
    CVunXmlDomParser parser(m_platform);
    CVunXmlSpool spool;
    ASSERT_TRUE(parser.LoadEvents(file, spool));
    ASSERT_TRUE(spool.Finish());
    constexpr std::u16string_view kAlone[] = {u"b"};
    CVunXmlTreeBuilder builder;
    std::vector<CVunXmlSpool::Bare> bare;
    ASSERT_TRUE(spool.BuildTree(spool.Root(), builder, kAlone, bare));
    // Both b elements show an empty value, though the first holds "x" in the file. The value of a
    // is "1" and not "12", because a bare element still stands between the texts and ends the
    // value.
    EXPECT_EQ(DescribeAlone(*builder.Root()),
              u"r value= {[1 a a (null) (null)][3 #text (null) (null) 1]/[1 b b (null) (null)] value= a~ p:a~ xmlns~ "
              u"xmlns:p~ missing~ first=(null) next=d/[3 #text (null) (null) 2]/[1 d d (null) (null)] value= a~ p:a~ "
              u"xmlns~ xmlns:p~ missing~ first=(null) next=(null)/ value=1 a~ p:a~ xmlns~ xmlns:p~ missing~ first=b "
              u"next=b/[1 b b (null) (null)] value= a~ p:a~ xmlns~ xmlns:p~ missing~ first=(null) next=(null)/}");
    ASSERT_EQ(bare.size(), 2U);
    // A bare element keeps its attributes, so a reader can look at them without building it.
    EXPECT_EQ(std::u16string(bare[0].element->getAttribute(u"k")), u"v");
    // Copied because the next BuildTree gets the same list and builder again. Only the places are
    // used after that, not the element pointers of the earlier tree.
    const std::vector<CVunXmlSpool::Bare> places = bare;
    // The element at the start is built whole although its name is in kAlone; the names apply only
    // to what lies inside it.
    ASSERT_TRUE(spool.BuildTree(places[0].place, builder, kAlone, bare));
    EXPECT_EQ(std::u16string(VunXmlGetText(builder.Root())), u"x");
    ASSERT_NE(builder.Root()->getFirstElementChild(), nullptr);
    EXPECT_EQ(std::u16string(VunXmlGetText(builder.Root()->getFirstElementChild())), u"deep");
    EXPECT_EQ(spool.CountBelow(places[0].place), 1);

    // A walk that leaves out what an element holds goes on behind it, with the enclosing elements as they were.
    CVunXmlSpool::Walk walk(spool, spool.Root());
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.LocalName(), u"a");
    // Counts the elements passed over at all depths: b, c and d. Texts don't count.
    EXPECT_EQ(walk.SkipContent(), 3U);
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.LocalName(), u"b");
    // Only r encloses this b; a must have been taken off although its content was skipped.
    EXPECT_EQ(walk.Ancestors().size(), 1U);
    EXPECT_EQ(walk.SkipContent(), 0U);
    EXPECT_FALSE(walk.Next());
    EXPECT_FALSE(walk.Failed());
}

}  // namespace
