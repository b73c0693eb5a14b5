/*
 * Walks a pugixml document through the library and asks a NodeView of each node the same
 * questions, so that type, name, value, links and attributes must agree. The document mixes parsed
 * nodes with nodes changed after parsing, and a count of the visited nodes proves that the walk
 * reached them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/richtext/markup/node_view.h"

namespace {

using richtext::NodeView;

// Every node below `node`, and `node` itself, reads through the view as through the library.
void ExpectReadsAsTheLibrary(pugi::xml_node node, int& nodes) {
    ++nodes;
    const NodeView view(node);
    const std::string where = std::string(node.name()) + "|" + node.value();
    EXPECT_EQ(view.Type(), node.type()) << where;
    EXPECT_STREQ(view.Name(), node.name()) << where;
    EXPECT_STREQ(view.Value(), node.value()) << where;
    EXPECT_EQ(view.FirstChild().Node(), node.first_child()) << where;
    EXPECT_EQ(view.NextSibling().Node(), node.next_sibling()) << where;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        EXPECT_STREQ(view.Attribute(attribute.name()), node.attribute(attribute.name()).value()) << where;
    }
    // STREQ tells an empty string from a null pointer, so a missing attribute must give "".
    EXPECT_STREQ(view.Attribute("absent"), "") << where;
    for (const pugi::xml_node child : node.children()) {
        ExpectReadsAsTheLibrary(child, nodes);
    }
}

TEST(NodeView, ReadsEveryKindOfNodeAsTheLibraryDoes) {
    constexpr char kXml[] =
        "<?xml version='1.0'?><!DOCTYPE x><?pi do it?><x:a b='1' c='' b2=\"two\"><!--note--><p> <span>t</span>"
        "<![CDATA[c<d]]>&amp;</p><e/>tail</x:a>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kXml, pugi::parse_full | pugi::parse_ws_pcdata));
    // Names and values set afterwards are allocated apart, which the library marks in the node's header.
    pugi::xml_node added = document.document_element().append_child("added");
    added.append_attribute("set").set_value("later");
    added.append_child(pugi::node_pcdata).set_value("own text");
    // The new value is longer than the parsed "note", so it cannot be written over it in the
    // buffer.
    document.document_element().first_child().set_value("changed note");

    int nodes = 0;
    ExpectReadsAsTheLibrary(document, nodes);
    // The document, the declaration, the doctype, the instruction and x:a make 5; the comment, p
    // and its blank, span, t, CDATA and &amp; make 12; e, tail, added and its text make 16.
    EXPECT_EQ(nodes, 16);

    const NodeView none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Type(), pugi::node_null);
    EXPECT_STREQ(none.Name(), "");
    EXPECT_FALSE(none.FirstChild());
    EXPECT_FALSE(none.NextSibling());
    EXPECT_STREQ(none.Attribute("b"), "");
}

}  // namespace
