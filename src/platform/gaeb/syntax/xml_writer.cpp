#include "platform/gaeb/syntax/xml_writer.h"

#include <algorithm>
#include <vector>

#include "platform/gaeb/gaeb_stamp.h"
#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_order.h"

namespace gaeb {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTextElements[] = {"p", "span", "br", "div", "ul", "ol", "table", "image"};

enum class Place { Content, Attribute };

// Null for a character that stands for itself. XML cannot hold the other control characters in any form.
const char* EscapeOf(char c, Place place) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        case '"': return place == Place::Attribute ? "&quot;" : nullptr;
        case '\n': return place == Place::Attribute ? "&#10;" : nullptr;
        case '\t': return place == Place::Attribute ? "&#9;" : nullptr;
        default: return static_cast<unsigned char>(c) < ' ' ? " " : nullptr;
    }
}

void AppendEscaped(const char* text, Place place, std::string& out) {
    const char* done = text;
    for (; *text != '\0'; ++text) {
        if (static_cast<unsigned char>(*text) > '>') {
            continue;
        }
        if (const char* escape = EscapeOf(*text, place)) {
            out.append(done, text - done).append(escape);
            done = text + 1;
        }
    }
    out.append(done, text - done);
}

bool IsHidden(pugi::xml_node element) {
    return *element.first_attribute().name() == *kHiddenMark;
}

// False for an empty element, which this one tag closes too.
bool AppendStartTag(pugi::xml_node element, std::string& out) {
    out.append("<").append(element.name());
    const pugi::xml_attribute first = element.first_attribute();
    for (auto attribute = IsHidden(element) ? first.next_attribute() : first; attribute;
         attribute = attribute.next_attribute()) {
        out.append(" ").append(attribute.name()).append("=\"");
        AppendEscaped(attribute.value(), Place::Attribute, out);
        out.push_back('"');
    }
    const bool hasContent = !element.first_child().empty();
    out.append(hasContent ? ">" : "/>");
    return hasContent;
}

void AppendEndTag(pugi::xml_node element, std::string& out) {
    out.append("</").append(element.name()).append(">");
}

bool IsText(pugi::xml_node node) {
    return IsCharacters(node) ||
           std::ranges::find(kTextElements, std::string_view(node.name())) != std::end(kTextElements);
}

bool HoldsText(pugi::xml_node element) {
    const std::string_view name = element.name();
    return name == "DetailTxt" || name == "OutlTxt" || element.find_child(IsText);
}

class Writer {
public:
    Writer(pugi::xml_node root, const ByteSink& sink)
        : m_sink(sink), m_isQuantityDetermination(!root.child("QtyDeterm").empty()) {}

    void Write(pugi::xml_node root) {
        m_out.append(R"(<?xml version="1.0" encoding="UTF-8"?>)").append(kLineEnd);
        m_out.append("<!-- ").append(kWriterMark).append(" -->").append(kLineEnd);
        Append(root, 0, false);
        m_out.append(kLineEnd);
        m_sink(m_out);
    }

private:
    struct Child {
        pugi::xml_node node;
        int rank;
    };

    void Append(pugi::xml_node node, std::size_t depth, bool insideText) {
        if (IsCharacters(node)) {
            AppendEscaped(node.value(), Place::Content, m_out);
            return;
        }
        if (IsHidden(node)) {
            AppendXmlAsItIs(node, m_out.append(kHiddenStart));
            m_out.append(kHiddenEnd);
            return;
        }
        if (!AppendStartTag(node, m_out)) {
            return;
        }
        const std::size_t first = m_children.size();
        PushChildrenInOrder(node, depth);
        const std::size_t end = m_children.size();
        insideText = insideText || HoldsText(node);
        for (std::size_t index = first; index < end; ++index) {
            StartLine(depth + 1, insideText);
            Append(m_children[index].node, depth + 1, insideText);
        }
        m_children.resize(first);
        StartLine(depth, insideText);
        AppendEndTag(node, m_out);
        FlushWhenFull(m_out, m_sink);
    }

    // A child that the table does not know stays behind the one that it follows.
    void PushChildrenInOrder(pugi::xml_node element, std::size_t depth) {
        const std::size_t first = m_children.size();
        const ChildOrder* order = nullptr;
        if (element.first_child() != element.last_child()) {
            order = FindChildOrder(depth == 0 ? "GAEB" : element.name(), m_isQuantityDetermination);
        }
        int rank = 0;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (order) {
                const auto found = order->find(child.name());
                rank = found == order->end() ? rank : found->second;
            }
            m_children.push_back({child, rank});
        }
        const auto children = std::ranges::subrange(m_children.begin() + first, m_children.end());
        if (order && !std::ranges::is_sorted(children, {}, &Child::rank)) {
            std::ranges::stable_sort(children, {}, &Child::rank);
        }
    }

    void StartLine(std::size_t depth, bool insideText) {
        if (!insideText) {
            m_out.append(kLineEnd).append(depth, ' ');
        }
    }

    const ByteSink& m_sink;
    bool m_isQuantityDetermination;
    std::string m_out;
    std::vector<Child> m_children;  // those of every open element, the innermost last
};

}  // namespace

void WriteXml(pugi::xml_node root, const ByteSink& sink) {
    Writer(root, sink).Write(root);
}

void AppendXmlAsItIs(pugi::xml_node node, std::string& out) {
    if (IsCharacters(node)) {
        AppendEscaped(node.value(), Place::Content, out);
    } else if (AppendStartTag(node, out)) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            AppendXmlAsItIs(child, out);
        }
        AppendEndTag(node, out);
    }
}

}  // namespace gaeb
