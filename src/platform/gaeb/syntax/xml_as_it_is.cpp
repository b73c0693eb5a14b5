// Writes nodes as they stand, and notes whether the texts among them are in the writer's own form.
#include "platform/gaeb/syntax/xml_writer.h"

#include <algorithm>
#include <string>

#include "platform/gaeb/syntax/xml_escaped.h"
#include "platform/gaeb/syntax/xml_kept_text.h"

namespace gaeb {
namespace xml_out {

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
    const char* const own = node.Value();  // the element's first characters, where it holds them itself
    AppendStartTag(name, node.FirstAttribute(), child || *own != '\0', out);
    if (!child && *own == '\0') {
        return;
    }
    AppendEscaped(own, Place::Content, out);
    for (; child; child = child.NextSibling()) {
        AppendAsItIs(child, out);
    }
    AppendEndTag(name, out);
}

}  // namespace xml_out

namespace {

using xml_out::AppendAsItIs;
using xml_out::AppendEndTag;
using xml_out::AppendEscaped;
using xml_out::AppendStartTag;
using xml_out::IsCharacters;
using xml_out::Place;
using xml_out::WrittenAttributes;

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
        const char* const own = node.Value();
        AppendStartTag(name, node.FirstAttribute(), child || *own != '\0', m_out);
        if (!child && *own == '\0') {
            return;
        }
        if (IsTextName(name)) {
            AppendContent(node, name, 1);
        } else {
            AppendEscaped(own, Place::Content, m_out);
            for (; child; child = child.NextSibling()) {
                AppendOutsideTexts(child);
            }
        }
        AppendEndTag(name, m_out);
    }

    // The children of a text, or of an element in one, that lie `level` below the text. Markup that the schema
    // forbids, characters outside a span or an element inside one, is not in the written form: it is to be mended.
    // The element's own characters come first, as a run of their own.
    void AppendContent(XmlNodeView element, std::string_view parent, int level) {
        const XmlNodeView first = element.FirstChild();
        const char* const own = element.Value();
        const bool inSpan = parent == "span";
        const bool aloneInSpan = inSpan && (*own != '\0' ? !first : !first.NextSibling());
        const bool takesCharacters = !HoldsNoCharacters(parent);
        if (*own != '\0') {
            AppendCharacters(own, aloneInSpan, takesCharacters);
        }
        for (XmlNodeView child = first; child; child = child.NextSibling()) {
            const pugi::xml_node_type type = child.Type();
            if (IsCharacters(type)) {
                AppendCharacters(child.Value(), aloneInSpan, takesCharacters);
            } else if (type == pugi::node_element) {
                m_written = m_written && !inSpan;
                AppendElementInText(child, parent, level);
            } else {
                m_written = false;
                AppendAsItIs(child, m_out);
            }
        }
    }

    void AppendCharacters(const char* value, bool aloneInSpan, bool takesCharacters) {
        const bool numbered = AppendEscaped(value, Place::Content, m_out);
        m_written = m_written && !numbered && (aloneInSpan ? *value != '\0' : !IsBlankAlone(value) && takesCharacters);
    }

    void AppendElementInText(XmlNodeView element, std::string_view parent, int level) {
        const std::string_view name = element.Name();
        const XmlAttributeView attributes = element.FirstAttribute();
        const bool hasContent = element.FirstChild() || *element.Value() != '\0';
        const bool numbered = AppendStartTag(name, attributes, hasContent, m_out);
        m_written =
            m_written && !numbered && MayStandInRun(name) && FitsIn(parent, name) && HasPlainNames(name, attributes);
        m_levels = std::max(m_levels, level);
        if (hasContent) {
            AppendContent(element, name, level + 1);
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

    // Of attributes that the schema lets the element carry.
    static bool HasPlainNames(std::string_view element, XmlAttributeView first) {
        for (auto attribute = WrittenAttributes(first); attribute; attribute = attribute.Next()) {
            if (!IsPlainName(attribute.Name()) || !TakesAttribute(element, attribute.Name(), attribute.Value())) {
                return false;
            }
        }
        return true;
    }

    Output& m_out;
    bool m_written = true;
    int m_levels = 0;
};

}  // namespace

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
