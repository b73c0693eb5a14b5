// An element of a GAEB document, in either syntax.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/gaeb/syntax/written_texts.h"

namespace pugi {
struct xml_node_struct;
}
struct GaebTree;
class GaebNodeRange;

// An attribute value that becomes known only when the document is saved.
using GaebLateValue = std::uint32_t;

// A handle that is passed by value and stays valid until its document is cleared or loaded anew.
//
// The null node stands for an absent element. It answers every question with "nothing" and ignores every change, so
// a path needs no tests on the way: `award.Child("BoQ").Child("BoQInfo").Text("Name")`.
//
// Texts are Windows-1252 unless the name says otherwise. Names are exact in DA XML, where they include the prefix
// ("VUN:OZ"), and match without regard to case in GAEB 2000.
class GaebNode {
public:
    GaebNode() = default;
    GaebNode(pugi::xml_node_struct* node, GaebTree* tree) : m_node(node), m_tree(tree) {}

    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const GaebNode& other) const { return m_node == other.m_node; }

    // Names

    std::string_view Name() const;
    std::string_view LocalName() const;
    std::string_view Prefix() const;
    bool Is(std::string_view name) const;
    // The prefixes of this element and all below it, each once, in document order; "" is none.
    std::vector<std::string_view> PrefixesBelow() const;

    // Walking; only elements are visited. A tree is never deeper than kGaebMaxDepth, so recursion is safe.

    GaebNode Parent() const;  // null for the root
    GaebNode FirstChild() const;
    GaebNode NextSibling() const;
    GaebNode Child(std::string_view name) const;
    GaebNode NextSibling(std::string_view name) const;
    GaebNodeRange Children() const;
    GaebNodeRange Children(std::string_view name) const;  // `name` must outlive the range

    // The element after this one in document order, or null once everything below `top` has been seen:
    // `for (GaebNode n = top.NextBelow(top); n; n = n.NextBelow(top))`.
    GaebNode NextBelow(GaebNode top) const;

    // Mixed content: these visit the runs of characters between the elements too.
    GaebNode FirstContent() const;
    GaebNode NextContent() const;
    bool IsCharacters() const;

    // Values

    // The element's own characters, without those of its children. Lines end in a line feed.
    chain Text() const;
    chain Text(std::string_view childName) const { return Child(childName).Text(); }
    std::string Utf8Text() const;
    bool HasText() const;

    // Nothing for an empty value. What is no number also gives nothing, and GaebDocument::Check() reports it.
    // A decimal comma and groups of thousands are understood, but in DA XML they are reported too.
    std::optional<double> Number() const;

    // The leading whole number, else 0. GaebDocument::Check() reports what is no number.
    int Int() const;

    // For readers of dates: has GaebDocument::Check() report this value.
    void ReportInvalidDate() const;
    // For readers that take one value or block of a name: has GaebDocument::Check() report this one, which stands
    // behind the first of its name and is not read.
    void ReportRepeated() const;

    bool HasAttributes() const;
    bool HasAttribute(std::string_view name) const;
    chain Attribute(std::string_view name) const;
    // Where the value lies in the tree, until the tree changes.
    std::string_view Utf8Attribute(std::string_view name) const;

    // DA XML text of the element with its own tags, and of its content alone; never indented.
    std::u16string Markup() const;
    std::string Utf8Markup() const;
    std::string Utf8InnerMarkup() const;
    // The same as Utf8Markup, in place of what the string holds and in the room that it has; tells whether the
    // content of all its texts is in the DA XML writer's own form.
    gaeb::AllTextsWritten Utf8MarkupInto(std::string& markup) const;

    // The pugixml element, for a reader that walks the loaded tree itself; null for the null node.
    pugi::xml_node_struct* Handle() const { return m_node; }
    // The node of the same document that such a reader found.
    GaebNode Wrap(pugi::xml_node_struct* node) const { return {node, m_tree}; }

    // Unique within the document; the same on every call, and from run to run. Counts from 1 in the order of asking.
    std::uint32_t Identity() const;

    // Building. New children go to the end; the DA XML writer puts them into the schema's order.

    // In GAEB 2000 an element without a text is a block, and one with a text (even an empty one) a value.
    GaebNode AddChild(std::string_view name) const;
    // In front of one of its children.
    GaebNode AddChildBefore(std::string_view name, GaebNode sibling) const;
    GaebNode AddText(std::string_view name, std::string_view text) const;
    GaebNode AddInt(std::string_view name, long long value) const;

    // Rounded half away from zero, with the decimal separator of the syntax.
    GaebNode AddNumber(std::string_view name, double value, int decimals) const;

    // GAEB 2000: content that an exporter composed in the bytes of the file (Windows-1252, CR LF, indented for its
    // place), after the children before it. The writer copies it as it stands. It must hold no NUL.
    void AddComposed(std::string_view bytes) const;

    // The first child of that name, added when there is none.
    GaebNode EnsureChild(std::string_view name) const;

    void SetText(std::string_view text) const;
    void SetUtf8Text(std::string_view text) const;
    void SetAttribute(std::string_view name, std::string_view value) const;
    // DA XML: a value of that many characters that GaebDocument::Settle gives later. The element may be written ahead
    // before. The second form gives another attribute the same value.
    GaebLateValue SetLateAttribute(std::string_view name, std::size_t length) const;
    void SetLateAttribute(std::string_view name, GaebLateValue value) const;
    // The late value that the attribute holds, if it holds one.
    std::optional<GaebLateValue> LateAttribute(std::string_view name) const;
    void SetPrefix(std::string_view prefix) const;
    void MoveBefore(GaebNode other) const;  // anywhere in the document
    void MoveInto(GaebNode parent) const;   // as its last child
    void Remove() const;

    // DA XML: has the element saved inside a processing instruction, which schemas and other programs pass over.
    // Loading the file makes it an element again.
    void HideFromSchema() const;

    // Parses DA XML text. A top element of this element's own name fills this element; any other becomes a new child.
    // False, and nothing changes, when the text is not well-formed.
    bool AppendMarkup(std::u16string_view markup) const;
    bool AppendUtf8Markup(std::string_view markup) const;

    // DA XML that is only to be written: as AppendUtf8Markup, but where the markup is in the writer's own form, the
    // content of each of its texts stays one run of markup that the writer copies. Walks see no elements in the run
    // until UnfoldKeptText. The texts that the markup's maker says it wrote in that form (one by one in `written`,
    // or all at once in `all`) are taken as they stand. With `mended`, formatted text that breaks the schema is mended
    // as RepairFormattedText does, and `mended` says whether any was; a run of kept text fits the schema already.
    bool AppendUtf8MarkupToWrite(std::string_view markup, gaeb::WrittenTexts written = {},
                                 gaeb::AllTextsWritten all = {}, bool* mended = nullptr) const;
    // Gives the runs of kept text below this element their elements, for a walk that looks into texts.
    void UnfoldKeptText() const;
    // Mends the formatted text below this element where it breaks the schema (see syntax/text_repair.h). Runs of kept
    // text fit it already. True when anything changed.
    bool RepairFormattedText() const;

private:
    pugi::xml_node_struct* m_node = nullptr;
    GaebTree* m_tree = nullptr;
};

constexpr int kGaebMaxDepth = 200;

enum class GaebSyntax;

// A number as GaebNode::AddNumber writes it in that syntax.
std::string GaebNumberText(double value, int decimals, GaebSyntax syntax);

// The children of an element, all or those of one name, for a range-based loop.
class GaebNodeRange {
public:
    GaebNodeRange(GaebNode first, std::string_view name) : m_node(first), m_name(name) {}

    GaebNodeRange begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }

    GaebNode operator*() const { return m_node; }
    bool operator==(std::default_sentinel_t) const { return !m_node; }
    GaebNodeRange& operator++() {
        m_node = m_name.empty() ? m_node.NextSibling() : m_node.NextSibling(m_name);
        return *this;
    }

private:
    GaebNode m_node;
    std::string_view m_name;
};

inline GaebNodeRange GaebNode::Children() const {
    return {FirstChild(), {}};
}

inline GaebNodeRange GaebNode::Children(std::string_view name) const {
    return {Child(name), name};
}
