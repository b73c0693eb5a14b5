// The few things the markup reader asks of a node of a pugixml tree, read without a call into the library.
//
// pugixml's header keeps its nodes opaque, so every accessor, down to a node's type or its next sibling, is a call
// into the library, several for each node the reader passes. The view reads the same fields where the library keeps
// them: the layout of its node and attribute records, which its header does not give. The richtext tests check every
// field against the library's own accessors, for every kind of node; the version check below makes a new release of
// the library wait for that check before it is built with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

static_assert(PUGIXML_VERSION >= 1130 && PUGIXML_VERSION < 1160,
              "the node layout of this pugixml release is not checked yet (see NodeView)");
#ifdef PUGIXML_COMPACT
#error "the compact node layout of pugixml is not that of NodeView"
#endif

namespace richtext {

namespace node_layout {

// The library's records, as far as the view reads them.
struct Node {
    std::uintptr_t header;  // the node type in its low four bits
    const char* name;
    const char* value;
    const void* parent;
    pugi::xml_node_struct* firstChild;
    pugi::xml_node_struct* previousSiblingCyclic;
    pugi::xml_node_struct* nextSibling;
    pugi::xml_attribute_struct* firstAttribute;
};

struct Attribute {
    std::uintptr_t header;
    const char* name;
    const char* value;
    const void* previousAttributeCyclic;
    pugi::xml_attribute_struct* nextAttribute;
};

inline constexpr std::uintptr_t kTypeMask = 15;

// The field at that offset of a record, copied out of its bytes.
template <class Field>
Field At(const void* record, std::size_t offset) {
    Field field;
    std::memcpy(&field, static_cast<const char*>(record) + offset, sizeof field);
    return field;
}

}  // namespace node_layout

class NodeView {
public:
    NodeView() = default;
    explicit NodeView(pugi::xml_node_struct* node) : m_node(node) {}
    explicit NodeView(pugi::xml_node node) : m_node(node.internal_object()) {}

    explicit operator bool() const { return m_node != nullptr; }
    pugi::xml_node Node() const { return pugi::xml_node(m_node); }

    pugi::xml_node_type Type() const {
        using node_layout::Node;
        const auto header = m_node ? node_layout::At<std::uintptr_t>(m_node, offsetof(Node, header)) : 0;
        return static_cast<pugi::xml_node_type>(header & node_layout::kTypeMask);
    }
    // Empty where there is none.
    const char* Name() const { return Text(offsetof(node_layout::Node, name)); }
    const char* Value() const { return Text(offsetof(node_layout::Node, value)); }
    NodeView FirstChild() const { return Link(offsetof(node_layout::Node, firstChild)); }
    NodeView NextSibling() const { return Link(offsetof(node_layout::Node, nextSibling)); }

    // The value of the first attribute of that name; empty where there is none.
    const char* Attribute(const char* name) const {
        using node_layout::At;
        using Record = node_layout::Attribute;
        auto* attribute =
            m_node ? At<pugi::xml_attribute_struct*>(m_node, offsetof(node_layout::Node, firstAttribute)) : nullptr;
        for (; attribute; attribute = At<pugi::xml_attribute_struct*>(attribute, offsetof(Record, nextAttribute))) {
            const char* attributeName = At<const char*>(attribute, offsetof(Record, name));
            if (attributeName && std::strcmp(attributeName, name) == 0) {
                const char* value = At<const char*>(attribute, offsetof(Record, value));
                return value ? value : "";
            }
        }
        return "";
    }

    bool operator==(const NodeView&) const = default;

private:
    const char* Text(std::size_t offset) const {
        const char* text = m_node ? node_layout::At<const char*>(m_node, offset) : nullptr;
        return text ? text : "";
    }
    NodeView Link(std::size_t offset) const {
        return NodeView(m_node ? node_layout::At<pugi::xml_node_struct*>(m_node, offset) : nullptr);
    }

    pugi::xml_node_struct* m_node = nullptr;
};

}  // namespace richtext
