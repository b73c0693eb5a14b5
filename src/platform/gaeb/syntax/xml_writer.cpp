#include "platform/gaeb/syntax/xml_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gaeb/gaeb_stamp.h"
#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/byte_words.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_kept_text.h"
#include "platform/gaeb/syntax/xml_order.h"
#include "platform/os/xml_node_view.h"

namespace gaeb {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A line end and the blanks of the deepest indentation that a loaded document can have.
constexpr std::size_t kIndentationSize = 256;
constexpr auto kIndentation = [] {
    std::array<char, kLineEnd.size() + kIndentationSize> text{};
    std::ranges::fill(text, ' ');
    std::ranges::copy(kLineEnd, text.begin());
    return text;
}();

enum class Place { Content, Attribute };

// Empty for a character that stands for itself. XML cannot hold the other control characters in any form.
std::string_view EscapeOf(char c, Place place) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        case '"': return place == Place::Attribute ? "&quot;" : "";
        case '\n': return place == Place::Attribute ? "&#10;" : "";
        case '\t': return place == Place::Attribute ? "&#9;" : "";
        default: return static_cast<unsigned char>(c) < ' ' ? " " : "";
    }
}

// A reference by number, which the reading of markup in the written form leaves to the parse.
bool IsNumbered(std::string_view escape) {
    return escape.starts_with("&#");
}

// Each appends the text escaped, and tells whether it wrote a reference by number.
#if defined(__SSE2__)
constexpr std::size_t kBlock = sizeof(__m128i);

// Sixteen characters are tested at once: a bit for each that may need an escape. Tabs and line feeds in content are
// looked at in vain.
[[gnu::always_inline]] inline unsigned MayNeedEscape(const char* at, Place place) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i found = byte_words::ControlsAndMarkup(bytes);
    if (place == Place::Attribute) {
        found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

bool AppendEscaped(const char* text, Place place, Output& out) {
    const std::size_t size = std::strlen(text);
    const char* const end = text + size;
    const char* done = text;
    bool numbered = false;
    // Most blocks have no candidate, and for them the search goes on without a call.
    const auto escapeFound = [&](const char* block, unsigned found) {
        if (found == 0) [[likely]] {
            return;
        }
        for (; found != 0; found &= found - 1) {
            const char* const at = block + std::countr_zero(found);
            if (const std::string_view escape = EscapeOf(*at, place); !escape.empty()) {
                out.Put({done, static_cast<std::size_t>(at - done)});
                out.Put(escape);
                numbered = numbered || IsNumbered(escape);
                done = at + 1;
            }
        }
    };
    if (size < kBlock) {
        std::array<char, kBlock> copy{};
        Output::CopyShort(copy.data(), {text, size});
        escapeFound(text, MayNeedEscape(copy.data(), place) & ((1U << size) - 1));
    } else {
        const char* block = text;
        for (; static_cast<std::size_t>(end - block) > kBlock; block += kBlock) {
            escapeFound(block, MayNeedEscape(block, place));
        }
        // The last sixteen, without those already looked at.
        const char* const last = end - kBlock;
        escapeFound(last, MayNeedEscape(last, place) & (~0U << (block - last)));
    }
    out.Put({done, static_cast<std::size_t>(end - done)});
    return numbered;
}
#else
// Eight characters are tested at once.
using byte_words::HasByte;
using byte_words::HasByteBelow;

// Whether one of the eight characters may need an escape; tabs and line feeds in content are looked at in vain.
constexpr bool MayNeedEscape(std::uint64_t bytes, Place place) {
    return HasByteBelow(bytes, ' ') || HasByte(bytes, '&') || HasByte(bytes, '<') || HasByte(bytes, '>') ||
           (place == Place::Attribute && HasByte(bytes, '"'));
}

bool AppendEscaped(const char* text, Place place, Output& out) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const char* const end = text + std::strlen(text);
    const char* done = text;
    bool numbered = false;
    for (const char* at = text; at < end;) {
        if (static_cast<std::size_t>(end - at) >= kWord) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, at, kWord);
            if (!MayNeedEscape(bytes, place)) {
                at += kWord;
                continue;
            }
        }
        for (const char* stop = std::min(at + kWord, end); at < stop; ++at) {
            if (static_cast<unsigned char>(*at) > '>') {
                continue;
            }
            if (const std::string_view escape = EscapeOf(*at, place); !escape.empty()) {
                out.Put({done, static_cast<std::size_t>(at - done)});
                out.Put(escape);
                numbered = numbered || IsNumbered(escape);
                done = at + 1;
            }
        }
    }
    out.Put({done, static_cast<std::size_t>(end - done)});
    return numbered;
}
#endif

// The mark stands first among the attributes of an element that is to be hidden.
bool IsHiddenMark(XmlAttributeView attribute) {
    return *attribute.Name() == *kHiddenMark;
}

bool IsCharacters(pugi::xml_node_type type) {
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// Tells whether the value holds a reference by number.
bool AppendAttribute(XmlAttributeView attribute, Output& out) {
    out.Put(' ');
    out.Put(attribute.Name());
    out.Put("=\"");
    const bool numbered = AppendEscaped(attribute.Value(), Place::Attribute, out);
    out.Put('"');
    return numbered;
}

// The attributes that are written: all but the mark of an element that is to be hidden.
XmlAttributeView WrittenAttributes(XmlAttributeView first) {
    return IsHiddenMark(first) ? first.Next() : first;
}

// An empty element is closed by this one tag. The tags are written in the place of the call: they are most of what
// the writer does. Tells whether a value holds a reference by number.
[[gnu::always_inline]] inline bool AppendStartTag(std::string_view name, XmlAttributeView first, bool hasContent,
                                                  Output& out) {
    char* const start = out.Take(name.size() + 1);
    *start = '<';
    Output::CopyShort(start + 1, name);
    bool numbered = false;
    for (auto attribute = WrittenAttributes(first); attribute; attribute = attribute.Next()) {
        numbered = AppendAttribute(attribute, out) || numbered;
    }
    if (hasContent) {
        out.Put('>');
    } else {
        out.Put("/>");
    }
    return numbered;
}

[[gnu::always_inline]] inline void AppendEndTag(std::string_view name, Output& out) {
    char* const end = out.Take(name.size() + 3);
    end[0] = '<';
    end[1] = '/';
    Output::CopyShort(end + 2, name);
    end[name.size() + 2] = '>';
}

void AppendAsItIs(XmlNodeView node, Output& out) {
    const pugi::xml_node_type type = node.Type();
    if (IsCharacters(type)) {
        AppendEscaped(node.Value(), Place::Content, out);
        return;
    }
    if (type == pugi::node_pi) {
        out.Put(node.Value());
        return;
    }
    const std::string_view name = node.Name();
    XmlNodeView child = node.FirstChild();
    AppendStartTag(name, node.FirstAttribute(), bool(child), out);
    if (!child) {
        return;
    }
    for (; child; child = child.NextSibling()) {
        AppendAsItIs(child, out);
    }
    AppendEndTag(name, out);
}

// Writes nodes as AppendAsItIs does, and learns whether the content of every text among them is written as the
// writer writes it (see WrittenText), by what it writes: characters and elements that a run may hold, with plain
// names, no reference by number (the parse's), no characters that are empty or white space alone (but those alone in
// a span, which the parse keeps) and no other node.
class NotingWriter {
public:
    explicit NotingWriter(Output& out) : m_out(out) {}

    AllTextsWritten Append(XmlNodeView node) {
        AppendOutsideTexts(node);
        return m_written ? AllTextsWritten::WithLevels(m_levels) : AllTextsWritten();
    }

private:
    void AppendOutsideTexts(XmlNodeView node) {
        if (node.Type() != pugi::node_element) {
            AppendAsItIs(node, m_out);
            return;
        }
        const std::string_view name = node.Name();
        XmlNodeView child = node.FirstChild();
        AppendStartTag(name, node.FirstAttribute(), bool(child), m_out);
        if (!child) {
            return;
        }
        if (IsTextName(name)) {
            AppendContent(child, name, 1);
        } else {
            for (; child; child = child.NextSibling()) {
                AppendOutsideTexts(child);
            }
        }
        AppendEndTag(name, m_out);
    }

    // The children of a text, or of an element in one, that lie `level` below the text. Markup that the schema
    // forbids, characters outside a span or an element inside one, is not in the written form: it is to be mended.
    void AppendContent(XmlNodeView first, std::string_view parent, int level) {
        const bool inSpan = parent == "span";
        const bool aloneInSpan = inSpan && !first.NextSibling();
        const bool takesCharacters = !HoldsNoCharacters(parent);
        for (XmlNodeView child = first; child; child = child.NextSibling()) {
            const pugi::xml_node_type type = child.Type();
            if (IsCharacters(type)) {
                const char* const value = child.Value();
                const bool numbered = AppendEscaped(value, Place::Content, m_out);
                m_written =
                    m_written && !numbered && (aloneInSpan ? *value != '\0' : !IsBlankAlone(value) && takesCharacters);
            } else if (type == pugi::node_element) {
                m_written = m_written && !inSpan;
                AppendElementInText(child, level);
            } else {
                m_written = false;
                AppendAsItIs(child, m_out);
            }
        }
    }

    void AppendElementInText(XmlNodeView element, int level) {
        const std::string_view name = element.Name();
        const XmlAttributeView attributes = element.FirstAttribute();
        const XmlNodeView child = element.FirstChild();
        const bool numbered = AppendStartTag(name, attributes, bool(child), m_out);
        m_written = m_written && !numbered && MayStandInRun(name) && HasPlainNames(attributes);
        m_levels = std::max(m_levels, level);
        if (child) {
            AppendContent(child, name, level + 1);
            AppendEndTag(name, m_out);
        }
    }

    // Empty, or nothing but white space and controls, which are written as blanks.
    static bool IsBlankAlone(const char* value) {
        for (; *value != '\0'; ++value) {
            if (static_cast<unsigned char>(*value) > ' ') {
                return false;
            }
        }
        return true;
    }

    static bool HasPlainNames(XmlAttributeView first) {
        for (auto attribute = WrittenAttributes(first); attribute; attribute = attribute.Next()) {
            if (!IsPlainName(attribute.Name())) {
                return false;
            }
        }
        return true;
    }

    Output& m_out;
    bool m_written = true;
    int m_levels = 0;
};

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
        const bool holdsText = PushChildrenInOrder(node, name, depth) || IsTextName(name);
        m_children.clear();
        AppendOwnStartTag(name, node.FirstAttribute(), true);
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

void AppendXmlAsItIs(pugi::xml_node node, std::string& out) {
    Output output(out);
    AppendAsItIs(XmlNodeView(node), output);
}

AllTextsWritten AppendXmlAsItIsNotingTexts(pugi::xml_node node, std::string& out) {
    Output output(out);
    return NotingWriter(output).Append(XmlNodeView(node));
}

std::string XmlAsItIs(pugi::xml_node node) {
    // Composed where the last one was, in room that is there already; the copy handed out is as long as the text.
    // The room of a rare long one is not kept, since the output fills what it takes.
    constexpr std::size_t kKeptRoom = 4096;
    thread_local std::string composed;
    composed.clear();
    AppendXmlAsItIs(node, composed);
    std::string text(composed);
    if (composed.capacity() > kKeptRoom) {
        composed = std::string();
    }
    return text;
}

}  // namespace gaeb
