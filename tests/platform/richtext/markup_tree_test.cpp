/*
 * Parses the same markup with pugixml and with MarkupTree and walks both trees side by side, so
 * that the library's result decides what the tree must give. One test takes markup that the tree
 * has to accept and read alike; the other takes markup that it must refuse, with no root left
 * behind.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/richtext/markup_tree.h"

namespace {

using richtext::MarkupNodeView;
using richtext::MarkupTree;

// The library's fragment parse, as the markup reader parses markup in any other form.
bool ParseByLibrary(pugi::xml_document& document, std::string& markup) {
    // The size counts the string's closing zero, so the parser finds its end mark in the buffer,
    // even for an empty string. Parsing in place rewrites the buffer and leaves names and values
    // pointing into it, so `markup` must outlive `document`.
    return document.load_buffer_inplace(markup.data(), markup.size() + 1,
                                        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment,
                                        pugi::encoding_utf8);
}

// Node by node as the library's; the tree keeps no white space of the top.
void ExpectLibraryNodes(MarkupNodeView own, pugi::xml_node library, const std::string& where) {
    ASSERT_EQ(own.Type(), library.type()) << where;
    EXPECT_STREQ(own.Name(), library.name()) << where;
    const std::string_view name = library.name();
    // Without a colon, find gives npos and npos + 1 is 0, so the whole name is expected; x:y:p
    // gives y:p.
    EXPECT_EQ(own.LocalName(), name.substr(name.find(':') + 1)) << where;
    EXPECT_EQ(own.Value(), std::string_view(library.type() == pugi::node_pcdata ? library.value() : "")) << where;
    for (const pugi::xml_attribute attribute : library.attributes()) {
        // A name that stands twice is looked up twice and must give its first value both times:
        // x="1" x="2" reads as 1.
        EXPECT_EQ(own.Attribute(attribute.name()), library.attribute(attribute.name()).value()) << where;
    }
    EXPECT_EQ(own.Attribute("none"), "") << where;
    MarkupNodeView child = own.FirstChild();
    MarkupNodeView previous;
    for (const pugi::xml_node node : library.children()) {
        if (library.type() == pugi::node_document && node.type() == pugi::node_pcdata) {
            continue;
        }
        // A failed ASSERT leaves just this call; the calls above it go on with their next node.
        ASSERT_TRUE(child) << where << ": " << node.name() << " is missing";
        EXPECT_TRUE(child.PreviousSibling().Type() == previous.Type() &&
                    child.PreviousSibling().Name() == previous.Name())
            << where;
        ExpectLibraryNodes(child, node, where + "/" + node.name());
        previous = child;
        child = child.NextSibling();
    }
    EXPECT_FALSE(child) << where << ": " << child.Name() << " is too many";
}

TEST(MarkupTree, ReadsMarkupInTheWrittenFormAsTheLibraryDoes) {
    for (std::string markup : {
             "",
             "<Description><CompleteText><DetailTxt><Text><p><span>Ausführung nach Werkplan &amp; Angabe</span></p>"
             "<p style=\"text-align:right;\"><span>b</span><br/></p></Text></DetailTxt></CompleteText></Description>",
             "<p>0123456789abcdef&lt;x&gt; &quot;a&apos;\tb\nc&amp;</p><p>0123456789abcdef0123456789&amp;</p>",
             "<p> <span> </span>\n </p> <p></p>\n",
             "<TextComplement MarkLbl=\"a&amp;b&quot;&gt;\" Kind=\"Owner\"><ComplCaption/><ComplBody>x</ComplBody>"
             "</TextComplement>",
             "<a/> <b x=\"1\" x=\"2\" y=\"\"></b>",
             "<x:p>a</x:p><x:y:p>b</x:y:p><_a-1.b/>",
             "<table><tr><td>1</td><td>2</td><th/></tr></table>",
             "<image Type=\"image/png\">iVBORw0KGgo=</image>",
         }) {
        // The library's parse alters its buffer, so it gets a copy and the tree reads the text as
        // written.
        std::string copy = markup;
        pugi::xml_document library;
        ASSERT_TRUE(ParseByLibrary(library, copy)) << markup;
        MarkupTree tree;
        ASSERT_TRUE(tree.Read(markup)) << markup;
        ExpectLibraryNodes(tree.Root(), library, markup);
    }
}

TEST(MarkupTree, LeavesEveryOtherFormToTheLibrary) {
    // Small differences decide: one blank before an attribute is accepted in the test above, two
    // blanks or a blank before the slash are not. A tab is accepted in text but not in an
    // attribute's value, and &amp;amp; is accepted where &amp;#65; is not.
    for (const std::string_view markup : {
             "<!-- c --><p/>",
             "<p><![CDATA[x]]></p>",
             "<?xml version=\"1.0\"?><p/>",
             "\xEF\xBB\xBF<p/>",
             "<p>&#65;</p>",
             "<p>a&nbsp;b</p>",
             "<p>a & b</p>",
             "<p>a\rb</p>",
             "<p>a\x01 b</p>",
             "<p a='1'/>",
             "<p  a=\"1\"/>",
             "<p a=\"1\" />",
             "<p a=\"1\"b=\"2\"/>",
             "<p a=1/>",
             "<p a=\"x\ty\"/>",
             "<p a=\"&#65;\"/>",
             "<p a=\"<\"/>",
             "<p a=\"1/>",
             "<ol start=\"3\"><li>a</li></ol>",
             "<ä/>",
             "<1/>",
             "<p>a</q>",
             "<p>a</p >",
             "<p>",
             "</p>",
             "<p>a<</p>",
             "text<p/>",
         }) {
        MarkupTree tree;
        EXPECT_FALSE(tree.Read(markup)) << markup;
        EXPECT_FALSE(tree.Root()) << markup;
    }
}

}  // namespace
