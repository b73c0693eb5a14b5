/*
 * Turns parse events into a tree whose nodes and texts lie in blocks of memory held by the
 * builder, and gives access to its names, attributes and child elements. A start event passes
 * Admits, which applies the filter, and then Link, which hangs the element under its parent. Text
 * gathers in m_text until FlushText makes one node of it, before the next node or the parent's
 * end. m_open holds the open elements, the innermost of which is m_current. A tree lasts until
 * Reset uses its memory again or the builder goes.
 */
#include "framework/xml/tree/xml_tree.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The usual size of a block; a larger request gets a block of its own size. The blocks are plain
// bytes, so freeing them runs no node's destructor, and a node must not own memory.
constexpr std::size_t kBlockSize = 256 * 1024;

class PiNode final : public CVunXmlNode {
public:
    PiNode(CVunXmlElement* parent, const char16_t* target, const char16_t* data, std::size_t length)
        : CVunXmlNode(PROCESSING_INSTRUCTION_NODE, parent), target(target) {
        m_value = data;
        m_length = length;
    }

    const char16_t* target;
};

class Leaf final : public CVunXmlNode {
public:
    // The characters are not copied: `value` has to lie in the builder's blocks already, as it
    // does after Copy.
    Leaf(short type, CVunXmlElement* parent, const char16_t* value, std::size_t length) : CVunXmlNode(type, parent) {
        m_value = value;
        m_length = length;
    }
};

}  // namespace

const char16_t* CVunXmlNode::getNodeName() const {
    switch (m_type) {
        case ELEMENT_NODE: return static_cast<const CVunXmlElement*>(this)->getNodeName();
        case TEXT_NODE: return u"#text";
        case CDATA_SECTION_NODE: return u"#cdata-section";
        case COMMENT_NODE: return u"#comment";
        // The cast trusts m_type: a further node type needs a case of its own above, or it would
        // be read as a PiNode.
        default: return static_cast<const PiNode*>(this)->target;
    }
}

const char16_t* CVunXmlNode::getLocalName() const {
    return m_type == ELEMENT_NODE ? static_cast<const CVunXmlElement*>(this)->getLocalName() : nullptr;
}

const char16_t* CVunXmlNode::getNamespaceURI() const {
    return m_type == ELEMENT_NODE ? static_cast<const CVunXmlElement*>(this)->getNamespaceURI() : nullptr;
}

const CVunXmlAttribute* CVunXmlElement::Find(std::u16string_view name) const {
    for (std::uint32_t i = 0; i < m_count; ++i) {
        // Compared with the qualified name, so an attribute written with a prefix is found only
        // with that prefix.
        if (name == m_attributes[i].name->qualified) {
            return &m_attributes[i];
        }
    }
    return nullptr;
}

const char16_t* CVunXmlElement::getAttribute(std::u16string_view name) const {
    const CVunXmlAttribute* attribute = Find(name);
    // Not null for an absent attribute, which therefore looks the same as one with an empty value.
    return attribute ? attribute->value : u"";
}

// ---- Building ----

void CVunXmlTreeBuilder::Reset() {
    // A reader that builds one small tree after another would otherwise ask the system for each block again.
    m_blocks.resize(std::min<std::size_t>(m_blocks.size(), 1));
    // The first block is filled from its start again, so trees built before must no longer be
    // used. The kept layouts and names point into the blocks and have to be forgotten with them.
    m_free = m_blocks.empty() ? nullptr : m_blocks.front().get();
    m_left = m_blocks.empty() ? 0 : m_firstBlockSize;
    std::ranges::fill(m_layouts, nullptr);
    // Intern fills m_recent after Find has stored a name, so without names there is nothing to
    // clear there.
    if (!m_names.empty()) {
        m_names.clear();
        std::ranges::fill(m_recent, Recent{});
    }
    m_namespaces = {};
    m_root = m_current = m_last = nullptr;
    m_under = nullptr;
    m_open.clear();
    m_skipDepth = 0;
    m_rootDone = false;
    m_text.clear();
    m_hasText = false;
}

// Unlike Reset, keeps the blocks, names and layouts: trees built before stay whole, and the new
// one shares their names.
void CVunXmlTreeBuilder::NewTree(const CVunXmlElement* under) {
    m_under = under;
    m_root = m_current = m_last = nullptr;
    m_open.clear();
    m_skipDepth = 0;
    m_rootDone = false;
    m_text.clear();
    m_hasText = false;
}

void* CVunXmlTreeBuilder::AllocateBlock(std::size_t bytes) {
    const std::size_t size = std::max(bytes, kBlockSize);
    m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    if (m_blocks.size() == 1) {
        m_firstBlockSize = size;
    }
    // What was left of the block before is given up; later requests are served from behind this
    // one.
    m_free = m_blocks.back().get() + bytes;
    m_left = size - bytes;
    return m_blocks.back().get();
}

const char16_t* CVunXmlTreeBuilder::Copy(std::u16string_view text) {
    auto* copy = static_cast<char16_t*>(Allocate((text.size() + 1) * sizeof(char16_t)));
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    return copy;
}

// The line breaks and indentation between elements come again and again: each one is kept once for as long as the
// same one follows, which it mostly does at its depth.
const char16_t* CVunXmlTreeBuilder::CopyText(std::u16string_view text) {
    const auto isLayout = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; };
    if (text.empty() || text.size() >= std::size(m_layouts)) {
        return Copy(text);
    }
    // What is kept is layout, and so is a text that equals it.
    const char16_t*& known = m_layouts[text.size()];
    if (known && std::u16string_view(known, text.size()) == text) {
        return known;
    }
    if (!std::ranges::all_of(text, isLayout)) {
        return Copy(text);
    }
    // One layout is kept for each length: a line break with four spaces is found at 5, and a line
    // break with four tabs would take its place. The older copy stays in its block for the nodes
    // that use it. Nodes share these characters, so they must not be changed through one of them.
    return known = Copy(text);
}

const CVunXmlName* CVunXmlTreeBuilder::Intern(const char16_t* qualified, const char16_t* local, const char16_t* uri) {
    // The parser hands out the same name and namespace texts again for the same element, so a name is found by
    // where they lie first; the text is still compared, as an attribute's name lies in a buffer used again.
    const auto at = reinterpret_cast<std::uintptr_t>(qualified);
    Recent& recent = m_recent[((at >> 3) ^ (at >> 9) ^ (at >> 15)) % std::size(m_recent)];
    // An unused entry has a null name, so `qualified` is tested before the name is looked into.
    if (recent.qualified == qualified && recent.uri == uri && qualified &&
        std::u16string_view(qualified) == recent.name->qualified) {
        return recent.name;
    }
    const CVunXmlName* name = Find(qualified, local, uri);
    recent = {.qualified = qualified, .uri = uri, .name = name};
    return name;
}

const CVunXmlName* CVunXmlTreeBuilder::Find(const char16_t* qualified, const char16_t* local, const char16_t* uri) {
    // A name is the same name only in the same namespace.
    m_key.assign(qualified ? qualified : u"");
    m_key += u'\0';
    m_key.append(uri ? uri : u"");
    if (const auto known = m_names.find(std::u16string_view(m_key)); known != m_names.end()) {
        return known->second;
    }
    // The local name is not part of the key, so the one that came first stays. A missing and an
    // empty namespace share a key and are both stored as null.
    auto* name = new (Allocate(sizeof(CVunXmlName))) CVunXmlName{.qualified = Copy(qualified ? qualified : u""),
                                                                 .local = local ? Copy(local) : nullptr,
                                                                 .uri = uri && *uri ? Copy(uri) : nullptr};
    name->localOrQualified = name->local ? name->local : name->qualified;
    m_names.emplace(m_key, name);
    return name;
}

void CVunXmlTreeBuilder::Append(CVunXmlNode* node) {
    Open& parent = m_open.back();
    if (parent.lastChild) {
        parent.lastChild->m_next = node;
    } else {
        parent.element->m_firstChild = node;
    }
    parent.lastChild = node;
}

// A text or character data section; before the first child element it is part of the value.
void CVunXmlTreeBuilder::AppendValuePiece(CVunXmlNode* node) {
    Append(node);
    Open& parent = m_open.back();
    // The first piece lends its characters to the element without a copy. Pieces after a child
    // element do not count: the value of <a>x<b/>y</a> is u"x".
    if (!parent.lastElement && parent.valuePieces++ == 0) {
        parent.element->m_value = node->m_value;
        parent.element->m_length = node->m_length;
    }
}

// The text before the first child element, joined once where it came in pieces.
void CVunXmlTreeBuilder::EndValue(Open& open) {
    // A single piece is the value already. For a<![CDATA[b]]><!--c-->d there are three pieces,
    // joined to u"abd" past the comment. Setting the count to 1 keeps a second call from joining
    // again.
    if (open.valuePieces < 2) {
        return;
    }
    std::u16string joined;
    for (const CVunXmlNode* node = open.element->m_firstChild; node && node->getNodeType() != CVunXmlNode::ELEMENT_NODE;
         node = node->getNextSibling()) {
        if (node->getNodeType() == CVunXmlNode::TEXT_NODE || node->getNodeType() == CVunXmlNode::CDATA_SECTION_NODE) {
            joined += node->NodeValue();
        }
    }
    open.element->m_value = Copy(joined);
    open.element->m_length = joined.size();
    open.valuePieces = 1;
}

void CVunXmlTreeBuilder::FlushText() {
    if (!m_hasText) {
        return;
    }
    m_hasText = false;
    const auto isLayout = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; };
    // Layout is dropped only behind a child element; before the first one it belongs to the value.
    // The test needs the whole text, as a piece of mere white space may belong to a text with
    // words.
    if (!m_current ||
        (!m_open.back().keepsLayout && m_open.back().lastElement && std::ranges::all_of(m_text, isLayout))) {
        m_text.clear();
        return;
    }
    auto* node = new (Allocate(sizeof(Leaf))) Leaf(CVunXmlNode::TEXT_NODE, m_current, CopyText(m_text), m_text.size());
    m_text.clear();
    AppendValuePiece(node);
}

bool CVunXmlTreeBuilder::Admits(const char16_t* uri, bool isEmpty) {
    m_last = nullptr;
    // The depth counts the non-empty elements left out, so that EndElement can match their ends.
    // Text waiting in m_text is not flushed here: in <a>x<b/>y</a> with b left out, a gets one
    // text node u"xy".
    if (m_skipDepth > 0 || m_rootDone || (m_rootOnly && m_root) || !Keeps(uri)) {
        m_skipDepth += isEmpty ? 0 : 1;
        if (!m_current) {
            // The root left out leaves no document element at all.
            m_rootDone = true;
        }
        return false;
    }
    FlushText();
    return true;
}

void CVunXmlTreeBuilder::StartElement(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                                      const std::vector<AttributeInput>& attributes, bool isEmpty) {
    if (!Admits(uri, isEmpty)) {
        return;
    }
    auto* element = new (Allocate(sizeof(CVunXmlElement))) CVunXmlElement(Parent(), Intern(qualified, local, uri));
    if (!attributes.empty()) {
        // The attributes lie in one run in the order of the input, which is also the order Find
        // searches.
        auto* stored = static_cast<CVunXmlAttribute*>(Allocate(sizeof(CVunXmlAttribute) * attributes.size()));
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const AttributeInput& input = attributes[i];
            new (&stored[i]) CVunXmlAttribute{.name = Intern(input.qualified, input.local, input.uri),
                                              .value = Copy(input.value ? input.value : u""),
                                              .specified = input.specified};
        }
        element->m_attributes = stored;
        element->m_count = static_cast<std::uint32_t>(attributes.size());
    }
    Link(element, isEmpty);
}

void CVunXmlTreeBuilder::StartElement(const CVunXmlName& name, std::span<const NamedAttribute> attributes,
                                      bool isEmpty) {
    if (!Admits(name.uri, isEmpty)) {
        return;
    }
    // The names are used where they lie and are not copied, so they must outlive the tree; the
    // attribute values are copied.
    auto* element = new (Allocate(sizeof(CVunXmlElement))) CVunXmlElement(Parent(), &name);
    if (!attributes.empty()) {
        auto* stored = static_cast<CVunXmlAttribute*>(Allocate(sizeof(CVunXmlAttribute) * attributes.size()));
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            new (&stored[i]) CVunXmlAttribute{
                .name = attributes[i].name, .value = Copy(attributes[i].value), .specified = attributes[i].specified};
        }
        element->m_attributes = stored;
        element->m_count = static_cast<std::uint32_t>(attributes.size());
    }
    Link(element, isEmpty);
}

void CVunXmlTreeBuilder::Link(CVunXmlElement* element, bool isEmpty) {
    m_last = element;
    if (m_current) {
        Open& parent = m_open.back();
        // The first child element closes the value, so its pieces are joined before the element is
        // linked.
        if (!parent.lastElement) {
            EndValue(parent);
        }
        Append(element);
        // Elements have a second chain of their own beside that of all children, so that walking
        // them does not pass through texts and comments.
        if (parent.lastElement) {
            parent.lastElement->m_nextElement = element;
        } else {
            m_current->m_firstElement = element;
        }
        parent.lastElement = element;
    } else {
        m_root = element;
    }
    if (isEmpty) {
        // No end event follows an empty element, so an empty root ends the document here.
        m_rootDone = m_rootDone || element == m_root;
    } else {
        // Handed down: once an element keeps its layout, so do the elements inside it, whatever
        // their names.
        const bool keepsLayout = !m_filter.dropsLayoutAfterValue ||
                                 (m_open.empty() ? false : m_open.back().keepsLayout) ||
                                 std::ranges::count(m_filter.keepLayoutIn, element->LocalOrQualifiedName()) > 0;
        m_open.push_back({.element = element, .keepsLayout = keepsLayout});
        m_current = element;
    }
}

void CVunXmlTreeBuilder::EndElement() {
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (!m_current) {
        return;
    }
    // Comes before the value is closed, as the last piece may still wait in m_text. With a child
    // element, Link has closed the value already.
    FlushText();
    if (!m_open.back().lastElement) {
        EndValue(m_open.back());
    }
    m_open.pop_back();
    m_current = m_open.empty() ? nullptr : m_open.back().element;
    m_rootDone = m_rootDone || !m_current;
}

bool CVunXmlTreeBuilder::DropsLayout() const {
    // Follows the test in FlushText and has to change with it. White space behind waiting text is
    // part of that text, hence the look at m_hasText.
    return m_skipDepth > 0 || !m_current || m_rootOnly ||
           (!m_hasText && m_filter.dropsLayoutAfterValue && !m_open.back().keepsLayout && m_open.back().lastElement);
}

void CVunXmlTreeBuilder::Characters(std::u16string_view text, bool isCdata) {
    if (m_skipDepth > 0 || !m_current || m_rootOnly) {
        return;
    }
    if (!isCdata) {
        // The parser hands a text out in pieces; the tree keeps it as one node, as the DOM does.
        m_text.append(text);
        m_hasText = true;
        return;
    }
    // The waiting text stands before the section and has to become a node first. The section is a
    // node of its own and is kept even if it holds white space alone.
    FlushText();
    AppendValuePiece(new (Allocate(sizeof(Leaf)))
                         Leaf(CVunXmlNode::CDATA_SECTION_NODE, m_current, Copy(text), text.size()));
}

void CVunXmlTreeBuilder::Comment(std::u16string_view text) {
    if (m_skipDepth > 0 || !m_current) {
        return;
    }
    // Splits the text around the comment into two nodes. The comment itself is no part of the
    // value: a<!--c-->b still gives u"ab".
    FlushText();
    Append(new (Allocate(sizeof(Leaf))) Leaf(CVunXmlNode::COMMENT_NODE, m_current, Copy(text), text.size()));
}

void CVunXmlTreeBuilder::ProcessingInstruction(std::u16string_view target, std::u16string_view data) {
    if (m_skipDepth > 0 || !m_current) {
        return;
    }
    FlushText();
    Append(new (Allocate(sizeof(PiNode))) PiNode(m_current, Copy(target), Copy(data), data.size()));
}

// ---- Walking ----

CVunXmlChildIter::CVunXmlChildIter(const CVunXmlElement* parent, std::u16string_view name)
    : m_element(parent ? parent->getFirstElementChild() : nullptr), m_name(name) {
    // Stands at the first match at once, so Next goes to the second. A null parent gives an empty
    // walk.
    SkipOthers();
}

const CVunXmlElement* CVunXmlChildIter::Next() {
    m_element = m_element ? m_element->getNextElementSibling() : nullptr;
    SkipOthers();
    return m_element;
}

void CVunXmlChildIter::SkipOthers() {
    // An empty name matches every element. The name is a view, so its characters must last as long
    // as the walk.
    while (m_element && !m_name.empty() && m_name != m_element->getNodeName()) {
        m_element = m_element->getNextElementSibling();
    }
}
