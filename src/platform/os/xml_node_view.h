// The few things that readers ask of a node of a pugixml tree, read without a call into the library.
//
// pugixml's header keeps its nodes opaque, so every accessor, down to a node's type or its next sibling, is a call
// into the library, several for each node a reader passes. Both libraries that read XML link their own copy of the
// library and nothing of it inlines. The view reads the same fields where the library keeps them: the layout of its
// node and attribute records, which its header does not give. The tests check every field against the library's own
// accessors, for every kind of node; the version check below makes a new release of the library wait for that check
// before it is built with. The view only reads: every change of a tree goes through the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

static_assert(PUGIXML_VERSION >= 1130 && PUGIXML_VERSION < 1160,
              "the node layout of this pugixml release is not checked yet (see XmlNodeView)");
#ifdef PUGIXML_COMPACT
#error "the compact node layout of pugixml is not that of XmlNodeView"
#endif

namespace xml_node_layout {

// The library's records, as far as the view reads them.
struct Node {
    std::uintptr_t header;  // the node type in its low four bits
    const char* name;
    const char* value;
    pugi::xml_node_struct* parent;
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

// A text field of a record; empty where there is none.
inline const char* TextAt(const void* record, std::size_t offset) {
    const char* text = record ? At<const char*>(record, offset) : nullptr;
    return text ? text : "";
}

}  // namespace xml_node_layout

class XmlAttributeView {
public:
    XmlAttributeView() = default;
    explicit XmlAttributeView(pugi::xml_attribute_struct* attribute) : m_attribute(attribute) {}

    explicit operator bool() const { return m_attribute != nullptr; }

    // Empty where there is none.
    const char* Name() const {
        return xml_node_layout::TextAt(m_attribute, offsetof(xml_node_layout::Attribute, name));
    }
    const char* Value() const {
        return xml_node_layout::TextAt(m_attribute, offsetof(xml_node_layout::Attribute, value));
    }
    XmlAttributeView Next() const {
        using xml_node_layout::At;
        return XmlAttributeView(m_attribute ? At<pugi::xml_attribute_struct*>(
                                                  m_attribute, offsetof(xml_node_layout::Attribute, nextAttribute))
                                            : nullptr);
    }

private:
    pugi::xml_attribute_struct* m_attribute = nullptr;
};

class XmlNodeView {
public:
    XmlNodeView() = default;
    explicit XmlNodeView(pugi::xml_node_struct* node) : m_node(node) {}
    explicit XmlNodeView(pugi::xml_node node) : m_node(node.internal_object()) {}

    explicit operator bool() const { return m_node != nullptr; }
    pugi::xml_node Node() const { return pugi::xml_node(m_node); }
    pugi::xml_node_struct* Handle() const { return m_node; }

    pugi::xml_node_type Type() const {
        using xml_node_layout::At;
        const auto header = m_node ? At<std::uintptr_t>(m_node, offsetof(xml_node_layout::Node, header)) : 0;
        return static_cast<pugi::xml_node_type>(header & xml_node_layout::kTypeMask);
    }
    // Empty where there is none.
    const char* Name() const { return xml_node_layout::TextAt(m_node, offsetof(xml_node_layout::Node, name)); }
    const char* Value() const { return xml_node_layout::TextAt(m_node, offsetof(xml_node_layout::Node, value)); }
    XmlNodeView Parent() const { return Link(offsetof(xml_node_layout::Node, parent)); }
    XmlNodeView FirstChild() const { return Link(offsetof(xml_node_layout::Node, firstChild)); }
    XmlNodeView NextSibling() const { return Link(offsetof(xml_node_layout::Node, nextSibling)); }

    XmlAttributeView FirstAttribute() const {
        using xml_node_layout::At;
        return XmlAttributeView(
            m_node ? At<pugi::xml_attribute_struct*>(m_node, offsetof(xml_node_layout::Node, firstAttribute))
                   : nullptr);
    }
    // The value of the first attribute of that name; empty where there is none.
    const char* Attribute(const char* name) const {
        for (XmlAttributeView attribute = FirstAttribute(); attribute; attribute = attribute.Next()) {
            if (std::strcmp(attribute.Name(), name) == 0) {
                return attribute.Value();
            }
        }
        return "";
    }

    bool operator==(const XmlNodeView&) const = default;

private:
    XmlNodeView Link(std::size_t offset) const {
        return XmlNodeView(m_node ? xml_node_layout::At<pugi::xml_node_struct*>(m_node, offset) : nullptr);
    }

    pugi::xml_node_struct* m_node = nullptr;
};
