/*
 * Compares the node view with pugixml's own answers on a document that holds many kinds of node. A
 * recursive helper visits the whole tree and counts it, so that a walk cut short is noticed. Empty
 * views are checked apart, since they must answer like the library's null handles.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/os/xml_node_view.h"

namespace {

// Every node below `node`, and `node` itself, reads through the view as through the library.
void ExpectReadsAsTheLibrary(pugi::xml_node node, int& nodes) {
    ++nodes;
    const XmlNodeView view(node);
    const std::string where = std::string(node.name()) + "|" + node.value();
    EXPECT_EQ(view.Type(), node.type()) << where;
    EXPECT_STREQ(view.Name(), node.name()) << where;
    EXPECT_STREQ(view.Value(), node.value()) << where;
    // Handles are equal only for the same node, so a neighbour with equal name and text would not
    // pass.
    EXPECT_EQ(view.FirstChild().Node(), node.first_child()) << where;
    EXPECT_EQ(view.NextSibling().Node(), node.next_sibling()) << where;
    EXPECT_EQ(view.Parent().Node(), node.parent()) << where;
    // Both attribute lists are walked in step: the assertion stops before a missing attribute is
    // read, and the check after the loop finds any left over.
    XmlAttributeView viewed = view.FirstAttribute();
    for (const pugi::xml_attribute attribute : node.attributes()) {
        ASSERT_TRUE(viewed) << where;
        EXPECT_STREQ(viewed.Name(), attribute.name()) << where;
        EXPECT_STREQ(viewed.Value(), attribute.value()) << where;
        EXPECT_STREQ(view.Attribute(attribute.name()), node.attribute(attribute.name()).value()) << where;
        viewed = viewed.Next();
    }
    EXPECT_FALSE(viewed) << where;
    EXPECT_STREQ(view.Attribute("absent"), "") << where;
    for (const pugi::xml_node child : node.children()) {
        ExpectReadsAsTheLibrary(child, nodes);
    }
}

TEST(XmlNodeView, ReadsEveryKindOfNodeAsTheLibraryDoes) {
    constexpr char kXml[] =
        "<?xml version='1.0'?><!DOCTYPE x><?pi do it?><x:a b='1' c='' b2=\"two\"><!--note--><p> <span>t</span>"
        "<![CDATA[c<d]]>&amp;</p><e/>tail</x:a>";
    pugi::xml_document document;
    // By default pugixml drops the declaration, doctype, comments, processing instructions and
    // texts of blanks alone; these flags keep them.
    ASSERT_TRUE(document.load_string(kXml, pugi::parse_full | pugi::parse_ws_pcdata));
    // Names and values set afterwards are allocated apart, which the library marks in the node's header.
    pugi::xml_node added = document.document_element().append_child("added");
    added.append_attribute("set").set_value("later");
    added.append_child(pugi::node_pcdata).set_value("own text");
    // The first child of x:a is the comment, whose text came from the parsed buffer until now.
    document.document_element().first_child().set_value("changed note");

    int nodes = 0;
    ExpectReadsAsTheLibrary(document, nodes);
    // The document, declaration, doctype, instruction and x:a make 5; the comment, p and its five
    // descendants 7, with the blank, "t", CDATA and "&" as nodes; e, tail, added and its text 4.
    EXPECT_EQ(nodes, 16);

    // Texts of an empty view must be empty strings, not null pointers, which EXPECT_STREQ tells
    // apart.
    const XmlNodeView none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Type(), pugi::node_null);
    EXPECT_STREQ(none.Name(), "");
    EXPECT_STREQ(none.Value(), "");
    EXPECT_FALSE(none.Parent());
    EXPECT_FALSE(none.FirstChild());
    EXPECT_FALSE(none.NextSibling());
    EXPECT_FALSE(none.FirstAttribute());
    EXPECT_STREQ(none.Attribute("b"), "");
    const XmlAttributeView noAttribute;
    EXPECT_STREQ(noAttribute.Name(), "");
    EXPECT_STREQ(noAttribute.Value(), "");
    EXPECT_FALSE(noAttribute.Next());
}

}  // namespace
