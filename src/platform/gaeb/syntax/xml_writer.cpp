#include "platform/gaeb/syntax/xml_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gaeb/gaeb_stamp.h"
#include "platform/gaeb/syntax/xml_escaped.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_kept_text.h"
#include "platform/gaeb/syntax/xml_order.h"
#include "platform/os/xml_node_view.h"

namespace gaeb {
namespace {

using xml_out::AppendAsItIs;
using xml_out::AppendAttribute;
using xml_out::AppendEndTag;
using xml_out::AppendEscaped;
using xml_out::AppendStartTag;
using xml_out::IsCharacters;
using xml_out::IsHiddenMark;
using xml_out::Place;
using xml_out::WrittenAttributes;

constexpr std::string_view kLineEnd = "\r\n";

// A line end and the blanks of the deepest indentation that a loaded document can have.
constexpr std::size_t kIndentationSize = 256;
constexpr auto kIndentation = [] {
    std::array<char, kLineEnd.size() + kIndentationSize> text{};
    std::ranges::fill(text, ' ');
    std::ranges::copy(kLineEnd, text.begin());
    return text;
}();

class Writer {
public:
    Writer(pugi::xml_node root, LateValues* late, const ByteSink& sink)
        : m_sink(sink), m_late(late), m_isQuantityDetermination(!root.child("QtyDeterm").empty()) {}

    void Write(pugi::xml_node root, const Splice* splice) {
        m_splice = splice;
        m_out.Put(R"(<?xml version="1.0" encoding="UTF-8"?>)");
        m_out.Put(kLineEnd);
        m_out.Put("<!-- ");
        m_out.Put(kWriterMark);
        m_out.Put(" -->");
        m_out.Put(kLineEnd);
        const XmlNodeView node(root);
        Append(ChildOf(node, 0), 0, false);
        m_out.Put(kLineEnd);
        Flush();
    }

    // A child of an element whose start tag is written, with the line start before it.
    void AppendChild(XmlNodeView node, std::size_t depth, bool insideText) {
        StartLine(depth, insideText);
        Append(ChildOf(node, 0), depth, insideText);
    }

    // The start tag of an element whose content follows; gives whether that content is inside a text.
    bool AppendStart(XmlNodeView node, std::size_t depth, bool insideText) {
        StartLine(depth, insideText);
        const std::string_view name = node.Name();
        const char* const own = node.Value();  // characters that the element holds itself, before its children
        const bool holdsText = PushChildrenInOrder(node, name, depth) || IsTextName(name) || *own != '\0';
        m_children.clear();
        AppendOwnStartTag(name, node.FirstAttribute(), true);
        AppendEscaped(own, Place::Content, m_out);
        return insideText || holdsText;
    }

    // `insideText` is what AppendStart gave.
    void AppendEnd(XmlNodeView node, std::size_t depth, bool insideText) {
        StartLine(depth, insideText);
        AppendEndTag(node.Name(), m_out);
        FlushWhenFull();
    }

    void AppendChildrenInOrder(pugi::xml_node parent, std::size_t depth, std::vector<pugi::xml_node>& children) {
        const XmlNodeView view(parent);
        PushChildrenInOrder(view, view.Name(), depth);
        for (const Child& child : m_children) {
            children.push_back(child.node.Node());
        }
        m_children.clear();
    }

    void Flush() {
        m_flushed += m_out.Size();
        m_out.Flush(m_sink);
    }

private:
    struct Child {
        XmlNodeView node;
        int rank;
        pugi::xml_node_type type;
        const char* name;
    };

    static Child ChildOf(XmlNodeView node, int rank) { return {node, rank, node.Type(), node.Name()}; }

    // Characters, kept text or an element of formatted text.
    static bool IsText(const Child& child) {
        return IsCharacters(child.type) || child.type == pugi::node_pi || IsTextElementName(child.name);
    }

    void Append(const Child& child, std::size_t depth, bool insideText) {
        const XmlNodeView node = child.node;
        if (IsCharacters(child.type)) {
            AppendEscaped(node.Value(), Place::Content, m_out);
            return;
        }
        if (child.type == pugi::node_pi) {
            m_out.Put(node.Value());  // kept text, in the bytes that the rest would give
            return;
        }
        const XmlAttributeView firstAttribute = node.FirstAttribute();
        if (IsHiddenMark(firstAttribute)) {
            m_out.Put(kHiddenStart);
            AppendAsItIs(node, m_out);
            m_out.Put(kHiddenEnd);
            return;
        }
        const std::string_view name = child.name;
        if (m_splice && node.Handle() == m_splice->element.internal_object()) {
            AppendSplice(node, depth, insideText);
            return;
        }
        if (*node.Value() != '\0') [[unlikely]] {
            AppendWithOwnCharacters(node, name, depth);
            return;
        }
        const XmlNodeView firstChild = node.FirstChild();
        AppendOwnStartTag(name, firstAttribute, bool(firstChild));
        if (!firstChild) {
            return;
        }
        if (firstChild.NextSibling()) {
            insideText = AppendChildren(node, name, depth, insideText);
        } else {
            // Most elements hold one child, which has nothing to be ranked against.
            const Child only = ChildOf(firstChild, 0);
            insideText = insideText || IsText(only) || IsTextName(name);
            StartLine(depth + 1, insideText);
            Append(only, depth + 1, insideText);
        }
        StartLine(depth, insideText);
        AppendEndTag(name, m_out);
        FlushWhenFull();
    }

    // The children of an element whose start tag is written, in the order of the table; gives whether they are
    // inside a text.
    bool AppendChildren(XmlNodeView element, std::string_view name, std::size_t depth, bool insideText) {
        const std::size_t first = m_children.size();
        insideText = PushChildrenInOrder(element, name, depth) || IsTextName(name) || insideText;
        const std::size_t end = m_children.size();
        for (std::size_t index = first; index < end; ++index) {
            StartLine(depth + 1, insideText);
            Append(Child(m_children[index]), depth + 1, insideText);  // a copy: the vector grows below
        }
        m_children.resize(first);
        return insideText;
    }

    // An element that holds its first characters itself: they are text, and so is what follows them.
    void AppendWithOwnCharacters(XmlNodeView node, std::string_view name, std::size_t depth) {
        AppendOwnStartTag(name, node.FirstAttribute(), true);
        AppendEscaped(node.Value(), Place::Content, m_out);
        if (node.FirstChild()) {
            AppendChildren(node, name, depth, true);
        }
        AppendEndTag(name, m_out);
        FlushWhenFull();
    }

    // The content was written ahead, so the element has no children left; without any, it was empty.
    void AppendSplice(XmlNodeView node, std::size_t depth, bool insideText) {
        AppendOwnStartTag(node.Name(), node.FirstAttribute(), true);
        Flush();
        m_splice->write(m_sink);
        StartLine(depth, insideText);
        AppendEndTag(node.Name(), m_out);
    }

    // A late value that is not settled yet leaves room for itself.
    void AppendOwnStartTag(std::string_view name, XmlAttributeView first, bool hasContent) {
        if (!m_late) {
            AppendStartTag(name, first, hasContent, m_out);
            return;
        }
        m_out.Put('<');
        m_out.Put(name);
        for (auto attribute = WrittenAttributes(first); attribute; attribute = attribute.Next()) {
            const auto late =
                *attribute.Value() == LateValues::kMark ? m_late->Marked(attribute.Value()) : std::nullopt;
            if (!late) {
                AppendAttribute(attribute, m_out);
                continue;
            }
            m_out.Put(' ');
            m_out.Put(attribute.Name());
            m_out.Put("=\"");
            if (const std::string* text = m_late->Text(*late)) {
                AppendEscaped(text->c_str(), Place::Attribute, m_out);
            } else {
                m_late->AddPlace(*late, m_flushed + m_out.Size());
                m_out.Put(std::string(m_late->Length(*late), ' '));
            }
            m_out.Put('"');
        }
        m_out.Put(hasContent ? std::string_view(">") : "/>");
    }

    void FlushWhenFull() {
        constexpr std::size_t kPieceSize = 64 * 1024;
        if (m_out.Size() >= kPieceSize) {
            Flush();
        }
    }

    // A child that the table does not know stays behind the one that it follows. True when a child is text.
    bool PushChildrenInOrder(XmlNodeView element, std::string_view name, std::size_t depth) {
        const std::size_t first = m_children.size();
        const XmlNodeView firstChild = element.FirstChild();
        const ChildOrder* order = nullptr;
        if (firstChild && firstChild.NextSibling()) {
            order = FindChildOrder(depth == 0 ? "GAEB" : name, m_isQuantityDetermination);
        }
        int rank = 0;
        bool anyText = false;
        for (XmlNodeView child = firstChild; child; child = child.NextSibling()) {
            const pugi::xml_node_type type = child.Type();
            const char* childName = child.Name();
            if (order) {
                const int* found = order->Find(childName);
                rank = found ? *found : rank;
            }
            m_children.push_back({child, rank, type, childName});
            anyText = anyText || IsText(m_children.back());
        }
        const auto children = std::ranges::subrange(m_children.begin() + first, m_children.end());
        if (order && !std::ranges::is_sorted(children, {}, &Child::rank)) {
            std::ranges::stable_sort(children, {}, &Child::rank);
        }
        return anyText;
    }

    // Written in the place of the call, before every element outside texts.
    [[gnu::always_inline]] void StartLine(std::size_t depth, bool insideText) {
        if (insideText) {
            return;
        }
        if (depth > kIndentationSize) [[unlikely]] {
            StartDeepLine(depth);
            return;
        }
        m_out.Put({kIndentation.data(), kLineEnd.size() + depth});
    }

    [[gnu::noinline]] void StartDeepLine(std::size_t depth) {
        m_out.Put({kIndentation.data(), kLineEnd.size() + kIndentationSize});
        for (std::size_t more = depth - kIndentationSize; more > 0; more -= std::min(more, kIndentationSize)) {
            m_out.Put({kIndentation.data() + kLineEnd.size(), std::min(more, kIndentationSize)});
        }
    }

    const ByteSink& m_sink;
    LateValues* m_late;
    bool m_isQuantityDetermination;
    const Splice* m_splice = nullptr;
    std::string m_buffer;
    Output m_out{m_buffer};
    std::uint64_t m_flushed = 0;    // bytes handed to the sink
    std::vector<Child> m_children;  // those of every open element, the innermost last
};

// Keeps whether each started element's content is inside a text.
class XmlPieces final : public PieceWriter {
public:
    XmlPieces(pugi::xml_node root, LateValues& late, ByteSink sink)
        : m_sink(std::move(sink)), m_writer(root, &late, m_sink) {}

    void ChildrenInOrder(pugi::xml_node parent, std::size_t depth, std::vector<pugi::xml_node>& children) override {
        m_writer.AppendChildrenInOrder(parent, depth, children);
    }

    void Whole(pugi::xml_node element, std::size_t depth) override {
        m_writer.AppendChild(XmlNodeView(element), depth, IsInsideText());
    }

    void Start(pugi::xml_node element, std::size_t depth) override {
        m_insideText.push_back(m_writer.AppendStart(XmlNodeView(element), depth, IsInsideText()));
    }

    void End(pugi::xml_node element, std::size_t depth) override {
        m_writer.AppendEnd(XmlNodeView(element), depth, IsInsideText());
        m_insideText.pop_back();
    }

    void Flush() override { m_writer.Flush(); }

private:
    bool IsInsideText() const { return !m_insideText.empty() && m_insideText.back(); }

    ByteSink m_sink;
    Writer m_writer;
    std::vector<bool> m_insideText;
};

}  // namespace

void WriteXml(pugi::xml_node root, LateValues* late, const ByteSink& sink, const Splice* splice) {
    Writer(root, late, sink).Write(root, splice);
}

std::unique_ptr<PieceWriter> MakeXmlPieceWriter(pugi::xml_node root, LateValues& late, ByteSink sink) {
    return std::make_unique<XmlPieces>(root, late, std::move(sink));
}

}  // namespace gaeb
