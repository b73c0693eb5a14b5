// A read-only document tree for readers that walk a whole file: built by the same Xerces parse as its DOM, with the
// same checks, messages and limits, but into blocks of memory that go together. Xerces' DOM pays a checked cast for
// every node it links, which costs a large file more than reading it.
//
// Its reading side has the names of the DOM's, so that code reads either tree alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CVunXmlElement;

class CVunXmlNode {
public:
    // The DOM's numbers.
    enum NodeType : short {
        ELEMENT_NODE = 1,
        TEXT_NODE = 3,
        CDATA_SECTION_NODE = 4,
        PROCESSING_INSTRUCTION_NODE = 7,
        COMMENT_NODE = 8,
    };

    short getNodeType() const { return m_type; }
    const CVunXmlElement* getParentNode() const { return m_parent; }
    const CVunXmlNode* getNextSibling() const { return m_next; }
    const CVunXmlNode* getFirstChild() const;
    // An element's qualified name, a processing instruction's target, else the DOM's "#text" and its kind.
    const char16_t* getNodeName() const;
    // Null for an element or a node without namespace.
    const char16_t* getLocalName() const;
    const char16_t* getNamespaceURI() const;
    // The text of a text, character data section, comment or processing instruction; null for an element.
    const char16_t* getNodeValue() const { return m_type == ELEMENT_NODE ? nullptr : m_value; }
    // The same with its length; empty for an element.
    std::u16string_view NodeValue() const {
        return m_type == ELEMENT_NODE || !m_value ? std::u16string_view() : std::u16string_view(m_value, m_length);
    }

protected:
    friend class CVunXmlTreeBuilder;

    CVunXmlNode(short type, CVunXmlElement* parent) : m_type(type), m_parent(parent) {}

    short m_type;
    mutable std::uint8_t m_marks = 0;  // a reader's
    std::uint32_t m_count = 0;         // an element's attributes
    CVunXmlElement* m_parent;
    CVunXmlNode* m_next = nullptr;
    // A text's, comment's or instruction's text; an element's value text.
    const char16_t* m_value = nullptr;
    std::size_t m_length = 0;  // of m_value
};

struct CVunXmlName {
    const char16_t* qualified;
    const char16_t* local;
    const char16_t* uri;                   // null without namespace
    std::u16string_view localOrQualified;  // what readers compare, at the cost of its size
};

struct CVunXmlAttribute {
    const CVunXmlName* name;
    const char16_t* value;
    bool specified;  // false for a default of the schema
};

class CVunXmlElement final : public CVunXmlNode {
public:
    const char16_t* getTagName() const { return m_name->qualified; }
    const char16_t* getNodeName() const { return m_name->qualified; }
    const char16_t* getLocalName() const { return m_name->local; }
    const char16_t* getNamespaceURI() const { return m_name->uri; }
    // The local name, or the qualified one where the parse had no namespaces.
    std::u16string_view LocalOrQualifiedName() const { return m_name->localOrQualified; }

    const CVunXmlNode* getFirstChild() const { return m_firstChild; }
    const CVunXmlElement* getFirstElementChild() const { return m_firstElement; }
    const CVunXmlElement* getNextElementSibling() const { return m_nextElement; }

    // By qualified name, as the DOM finds them; the empty text where there is none.
    const char16_t* getAttribute(std::u16string_view name) const;
    bool hasAttribute(std::u16string_view name) const { return Find(name) != nullptr; }
    const CVunXmlAttribute* Attributes() const { return m_attributes; }
    std::size_t AttributeCount() const { return m_count; }

    // The text before the first child element: its text and character data sections, without comments and
    // processing instructions. Never null.
    const char16_t* ValueText() const { return m_value ? m_value : u""; }
    std::u16string_view Value() const {
        return m_value ? std::u16string_view(m_value, m_length) : std::u16string_view();
    }

    // Marks that a reader may set on the elements of its tree, which has none of them set when it is built: one bit
    // each, of the low eight.
    void SetMark(unsigned mark) const { m_marks |= static_cast<std::uint8_t>(mark); }
    bool HasMark(unsigned mark) const { return (m_marks & mark) != 0; }

private:
    friend class CVunXmlTreeBuilder;

    CVunXmlElement(CVunXmlElement* parent, const CVunXmlName* name) : CVunXmlNode(ELEMENT_NODE, parent), m_name(name) {}
    const CVunXmlAttribute* Find(std::u16string_view name) const;

    const CVunXmlName* m_name;
    CVunXmlNode* m_firstChild = nullptr;
    CVunXmlElement* m_firstElement = nullptr;
    CVunXmlElement* m_nextElement = nullptr;
    const CVunXmlAttribute* m_attributes = nullptr;
};

inline const CVunXmlNode* CVunXmlNode::getFirstChild() const {
    return m_type == ELEMENT_NODE ? static_cast<const CVunXmlElement*>(this)->getFirstChild() : nullptr;
}

// As for the DOM: the text before the first child element; never null.
inline const char16_t* VunXmlGetText(const CVunXmlElement* element) {
    return element ? element->ValueText() : u"";
}

// Which elements the tree keeps; one that it does not is left out with all its content.
struct CVunXmlTreeFilter {
    bool needsNamespace = false;
    std::u16string_view onlyNamespace;  // empty: any
    // Line breaks and indentation after an element's first child element are no part of its value. For a reader
    // that takes nothing else from the text between elements, they are left out, except inside the elements of these
    // local names, which keep all their content.
    bool dropsLayoutAfterValue = false;
    std::span<const std::u16string_view> keepLayoutIn;

    bool Keeps(const char16_t* uri) const {
        if (!uri || !*uri) {
            return !needsNamespace && onlyNamespace.empty();
        }
        return onlyNamespace.empty() || onlyNamespace == uri;
    }
};

// A filter's answer for the namespace of an element, kept for the last namespace whose elements it keeps: the parser
// hands out the same text for each namespace all through one document.
class CVunXmlNamespaceCheck {
public:
    bool Keeps(const CVunXmlTreeFilter& filter, const char16_t* uri) {
        if (uri && uri == m_keptUri) {
            return true;
        }
        const bool keeps = filter.Keeps(uri);
        m_keptUri = keeps && uri ? uri : m_keptUri;
        return keeps;
    }

private:
    const char16_t* m_keptUri = nullptr;
};

// What a parse hands out, in the order of the document: a tree is built from it, or it is kept elsewhere.
class CVunXmlEventSink {
public:
    struct AttributeInput {
        const char16_t* qualified;
        const char16_t* local;
        const char16_t* uri;
        const char16_t* value;
        bool specified;
    };

    virtual ~CVunXmlEventSink() = default;

    // An element's name texts stay where the parser first handed them out, with what they hold, for the whole
    // parse; an attribute's may lie in a buffer that it uses again.
    virtual void StartElement(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                              const std::vector<AttributeInput>& attributes, bool isEmpty) = 0;
    virtual void EndElement() = 0;
    virtual void Characters(std::u16string_view text, bool isCdata) = 0;
    virtual void Comment(std::u16string_view text) = 0;
    virtual void ProcessingInstruction(std::u16string_view target, std::u16string_view data) = 0;
};

// Builds a tree from the parser's events and owns it.
class CVunXmlTreeBuilder final : public CVunXmlEventSink {
public:
    explicit CVunXmlTreeBuilder(CVunXmlTreeFilter filter = {}) : m_filter(filter) {}
    CVunXmlTreeBuilder(const CVunXmlTreeBuilder&) = delete;
    CVunXmlTreeBuilder& operator=(const CVunXmlTreeBuilder&) = delete;

    // Forgets the tree; its first block of memory is kept for the next one.
    void Reset();
    // Starts another tree in the same memory: the trees built before stay as they are until Reset. The names and
    // namespaces of the next tree must not lie where other texts lay for the trees before, as the builder knows
    // those it has met by where they lie. With `under`, the new tree's document element has that element of another
    // tree for its parent, which does not hold it: it has its ancestors, for their names and namespaces.
    void NewTree(const CVunXmlElement* under = nullptr);
    // Keeps the document element alone, without anything inside it.
    void SetRootOnly(bool on) { m_rootOnly = on; }

    void StartElement(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                      const std::vector<AttributeInput>& attributes, bool isEmpty) override;
    // The same with a name that outlives the tree, as a reader has it that builds many small trees of one document.
    struct NamedAttribute {
        const CVunXmlName* name;
        std::u16string_view value;
        bool specified;
    };
    void StartElement(const CVunXmlName& name, std::span<const NamedAttribute> attributes, bool isEmpty);
    void EndElement() override;
    void Characters(std::u16string_view text, bool isCdata) override;
    void Comment(std::u16string_view text) override;
    void ProcessingInstruction(std::u16string_view target, std::u16string_view data) override;

    const CVunXmlElement* Root() const { return m_root; }
    // The element being built, whose start was the last one kept; null outside the document element.
    const CVunXmlElement* Current() const { return m_current; }
    // Whether a text of nothing but line breaks and indentation that came now would be left out, by the filter.
    bool DropsLayout() const;
    // The element that the last StartElement made; null when it left that one out.
    const CVunXmlElement* LastStarted() const { return m_last; }

private:
    void* Allocate(std::size_t bytes) {
        // Nodes, names and texts hold nothing wider than a pointer.
        constexpr std::size_t kAlign = alignof(void*);
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (bytes > m_left) {
            return AllocateBlock(bytes);
        }
        void* memory = m_free;
        m_free += bytes;
        m_left -= bytes;
        return memory;
    }
    // Takes a block of its own for what does not fit into the one in use.
    void* AllocateBlock(std::size_t bytes);
    const char16_t* Copy(std::u16string_view text);
    const char16_t* CopyText(std::u16string_view text);
    const CVunXmlName* Intern(const char16_t* qualified, const char16_t* local, const char16_t* uri);
    const CVunXmlName* Find(const char16_t* qualified, const char16_t* local, const char16_t* uri);
    // An element being built, with what only its building needs.
    struct Open {
        CVunXmlElement* element;
        CVunXmlNode* lastChild = nullptr;
        CVunXmlElement* lastElement = nullptr;
        std::uint32_t valuePieces = 0;  // text nodes before the first child element
        bool keepsLayout = true;
    };

    bool Keeps(const char16_t* uri) { return m_namespaces.Keeps(m_filter, uri); }
    // Whether the element that starts is kept; what is open is put in the tree first.
    bool Admits(const char16_t* uri, bool isEmpty);
    void Link(CVunXmlElement* element, bool isEmpty);
    // The parent of an element that starts now.
    CVunXmlElement* Parent() const { return m_current ? m_current : const_cast<CVunXmlElement*>(m_under); }
    void Append(CVunXmlNode* node);
    void AppendValuePiece(CVunXmlNode* node);
    void FlushText();
    void EndValue(Open& open);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>()(key); }
    };

    CVunXmlTreeFilter m_filter;
    CVunXmlNamespaceCheck m_namespaces;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_firstBlockSize = 0;
    std::byte* m_free = nullptr;
    std::size_t m_left = 0;
    std::unordered_map<std::u16string, const CVunXmlName*, NameHash, std::equal_to<>> m_names;
    const char16_t* m_layouts[65] = {};  // by length
    std::u16string m_key;
    struct Recent {
        const char16_t* qualified = nullptr;
        const char16_t* uri = nullptr;
        const CVunXmlName* name = nullptr;
    };
    Recent m_recent[256];
    std::vector<CVunXmlAttribute> m_attributeScratch;

    CVunXmlElement* m_root = nullptr;
    CVunXmlElement* m_last = nullptr;
    CVunXmlElement* m_current = nullptr;  // null outside the root
    const CVunXmlElement* m_under = nullptr;
    std::vector<Open> m_open;
    int m_skipDepth = 0;  // inside an element left out
    bool m_rootDone = false;
    bool m_rootOnly = false;
    std::u16string m_text;  // text not yet made a node
    bool m_hasText = false;
};

// Visits the child elements of an element: all of them, or those with the given qualified name.
class CVunXmlChildIter {
public:
    explicit CVunXmlChildIter(const CVunXmlElement* parent, std::u16string_view name = {});

    bool IsValid() const { return m_element != nullptr; }
    const CVunXmlElement* Get() const { return m_element; }
    const CVunXmlElement* Next();

private:
    void SkipOthers();

    const CVunXmlElement* m_element;
    std::u16string_view m_name;
};
