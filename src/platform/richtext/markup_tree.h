// Markup in the plain form that this program writes, read into a small tree of its own without the XML library.
//
// Almost every markup that a text is read from was written by this program: as kept from a loaded file, or made
// from another form. Such markup needs few of the library's rules, and reading it without building the library's
// tree costs a fraction. The form read here holds start tags `<name a="v">`, tags of empty elements `<name a="v"/>`,
// end tags `</name>` and characters between them. Names are of ASCII letters, digits and `_ - . :`, attributes stand
// one blank apart in double quotes, and the only references are the five named ones. Characters hold no control
// character but tab and line feed. Markup in any other form is left to the library: the tree reads it not at all.
// Where it reads a markup, its nodes are those that the library's fragment parse gives (the tests compare them).
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

class MarkupNodeView;

class MarkupTree {
public:
    MarkupTree() = default;
    // The nodes point into the tree's own copy of the markup.
    MarkupTree(const MarkupTree&) = delete;
    MarkupTree& operator=(const MarkupTree&) = delete;

    // False, and the tree left empty, unless the whole markup is in the form read here. A list's `start` is read by
    // the library's rules of numbers, so markup with such an attribute is left to the library too.
    bool Read(std::string_view markup);

    // The document, which holds the elements and characters of the top.
    MarkupNodeView Root() const;

private:
    friend class MarkupNodeView;
    class Parser;

    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Node {
        pugi::xml_node_type type;
        const char* name = "";  // of an element, ended by a NUL
        std::uint32_t nameSize = 0;
        std::uint32_t localStart = 0;  // of the name behind its prefix, which ends at the first colon
        std::string_view value;
        std::uint32_t parent = kNone;
        std::uint32_t firstChild = kNone;
        std::uint32_t lastChild = kNone;
        std::uint32_t previousSibling = kNone;
        std::uint32_t nextSibling = kNone;
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
    };

    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    std::string m_text;  // the markup, its names ended and its references resolved in place
    std::vector<Node> m_nodes;
    std::vector<Attribute> m_attributes;
};

// What the markup reader asks of a node, as XmlNodeView gives it for a node of the library's tree.
class MarkupNodeView {
public:
    MarkupNodeView() = default;
    MarkupNodeView(const MarkupTree& tree, std::uint32_t index) : m_tree(&tree), m_index(index) {}

    explicit operator bool() const { return m_index != MarkupTree::kNone; }

    pugi::xml_node_type Type() const { return *this ? Node().type : pugi::node_null; }
    const char* Name() const { return *this ? Node().name : ""; }
    // The name behind its prefix, which ends at the first colon.
    std::string_view LocalName() const {
        return *this ? std::string_view(Node().name, Node().nameSize).substr(Node().localStart) : std::string_view();
    }
    std::string_view Value() const { return *this ? Node().value : std::string_view(); }
    MarkupNodeView FirstChild() const { return Link(&MarkupTree::Node::firstChild); }
    MarkupNodeView NextSibling() const { return Link(&MarkupTree::Node::nextSibling); }
    MarkupNodeView PreviousSibling() const { return Link(&MarkupTree::Node::previousSibling); }

    // The value of the first attribute of that name; empty where there is none.
    std::string_view Attribute(std::string_view name) const {
        if (!*this) {
            return {};
        }
        const MarkupTree::Node& node = Node();
        for (std::uint32_t index = 0; index < node.attributeCount; ++index) {
            const MarkupTree::Attribute& attribute = m_tree->m_attributes[node.firstAttribute + index];
            if (attribute.name == name) {
                return attribute.value;
            }
        }
        return {};
    }

private:
    const MarkupTree::Node& Node() const { return m_tree->m_nodes[m_index]; }
    MarkupNodeView Link(std::uint32_t MarkupTree::Node::*link) const {
        return *this ? MarkupNodeView(*m_tree, Node().*link) : MarkupNodeView();
    }

    const MarkupTree* m_tree = nullptr;
    std::uint32_t m_index = MarkupTree::kNone;
};

inline MarkupNodeView MarkupTree::Root() const {
    return m_nodes.empty() ? MarkupNodeView() : MarkupNodeView(*this, 0);
}

}  // namespace richtext
