#include "platform/gaeb/syntax/text_repair.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gaeb/syntax/xml_kept_text.h"

namespace gaeb {
namespace {

// What the schema lets stand among formatted text, besides the elements of formatted text themselves.
bool IsKnownInText(std::string_view name) {
    return IsTextElementName(name) || name == "li" || name == "tr" || name == "td" || name == "th" || name == "page" ||
           name == "Image" || name == "TextComplement" || name == "Text" || name == "TextOutlTxt";
}

// The style of a span for the formatting elements of HTML.
std::string_view StyleOf(std::string_view name) {
    if (name == "b" || name == "strong") {
        return "font-weight:bold;";
    }
    if (name == "i" || name == "em") {
        return "font-style:italic;";
    }
    if (name == "u") {
        return "text-decoration:underline;";
    }
    return {};
}

// Text completions of the versions before 3.2 hold characters of their own.
bool HoldsFormattedText(std::string_view name) {
    return HoldsNoCharacters(name) || name == "ComplCaption" || name == "ComplBody" || name == "ComplTail";
}

bool IsBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (static_cast<unsigned char>(*text) > ' ') {
            return false;
        }
    }
    return true;
}

bool IsCharacters(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

void AppendCharacters(pugi::xml_node node, std::string& text) {
    for (const pugi::xml_node child : node.children()) {
        if (IsCharacters(child)) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendCharacters(child, text);
        }
    }
}

class Repair {
public:
    bool Changed() const { return m_changed; }

    void Walk(pugi::xml_node element) {
        for (pugi::xml_node child = element.first_child(); child;) {
            const pugi::xml_node next = child.next_sibling();
            if (child.type() == pugi::node_element) {
                Visit(element, child);
            } else if (IsCharacters(child) && HoldsNoCharacters(element.name()) && !IsBlank(child.value())) {
                Spanned(element, child, child.value(), {});
                Remove(element, child);
            }
            child = next;
        }
    }

private:
    void Visit(pugi::xml_node parent, pugi::xml_node element) {
        const std::string_view name = element.name();
        if (name.find(':') != std::string_view::npos) {
            return;  // private data, which the exporter settles
        }
        if ((name == "image" || name == "Image") && !SettleImage(parent, element)) {
            Remove(parent, element);
            return;
        }
        if (name == "TextComplement") {
            SettleCompletionMarks(element);
        }
        DropForeignAttributes(element);
        if (name == "br" && element.first_child()) {
            EmptyBreak(parent, element);
        } else if (name == "span") {
            if (HasElements(element)) {
                UnfoldKeptText(element);
                SplitSpan(parent, element);
            }
        } else if (HoldsFormattedText(parent.name()) && (!IsKnownInText(name) || !FitsIn(parent.name(), name))) {
            UnfoldKeptText(element);
            std::string text;
            AppendCharacters(element, text);
            if (!text.empty()) {
                Spanned(parent, element, text, StyleOf(name));
            }
            Remove(parent, element);
        } else {
            Walk(element);
        }
    }

    // A break is empty: the characters it holds follow it in a span of their own.
    void EmptyBreak(pugi::xml_node parent, pugi::xml_node br) {
        std::string text;
        AppendCharacters(br, text);
        while (br.first_child()) {
            br.remove_child(br.first_child());
        }
        m_changed = true;
        if (!text.empty()) {
            const pugi::xml_node mark = parent.insert_child_after(pugi::node_pcdata, br);
            Spanned(parent, mark, text, {});
            parent.remove_child(mark);
        }
    }

    // An image in a paragraph is an `image`, one beside paragraphs an `Image`. Its type is a media type, which other
    // programs write as the format's name alone or leave to the file name; false for an image of no type the schemas
    // know, which cannot stay.
    bool SettleImage(pugi::xml_node parent, pugi::xml_node image) {
        const char* other = std::strcmp(image.name(), "image") == 0 ? "Image" : "image";
        if (!FitsIn(parent.name(), image.name()) && FitsIn(parent.name(), other)) {
            image.set_name(other);
            m_changed = true;
        }
        pugi::xml_attribute type = image.attribute("Type");
        if (type && TakesAttribute(image.name(), "Type", type.value())) {
            return true;
        }
        std::string_view mediaType = ImageMediaType(type.value());
        if (mediaType.empty()) {
            mediaType = ImageMediaType(image.attribute("Name").value());
        }
        if (mediaType.empty()) {
            return false;
        }
        (type ? type : image.append_attribute("Type")).set_value(std::string(mediaType).c_str());
        m_changed = true;
        return true;
    }

    // A completion must carry its number and its party. A number that is none becomes the completion's place among
    // those of the text; a party that is neither is the bidder's, as the text reader takes it.
    void SettleCompletionMarks(pugi::xml_node completion) {
        ++m_completions;
        pugi::xml_attribute number = completion.attribute("MarkLbl");
        if (!number || !TakesAttribute("TextComplement", "MarkLbl", number.value())) {
            (number ? number : completion.append_attribute("MarkLbl")).set_value(m_completions);
            m_changed = true;
        }
        pugi::xml_attribute kind = completion.attribute("Kind");
        if (!kind || !TakesAttribute("TextComplement", "Kind", kind.value())) {
            (kind ? kind : completion.append_attribute("Kind")).set_value("Bidder");
            m_changed = true;
        }
    }

    // Attributes that the schema does not know, as `lang` of a span, or whose value it does not, go.
    void DropForeignAttributes(pugi::xml_node element) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;) {
            const pugi::xml_attribute next = attribute.next_attribute();
            if (!TakesAttribute(element.name(), attribute.name(), attribute.value())) {
                element.remove_attribute(attribute);
                m_changed = true;
            }
            attribute = next;
        }
    }

    static bool HasElements(pugi::xml_node element) {
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element) {
                return true;
            }
        }
        return false;
    }

    // The characters of a span stay in spans of its attributes, in their order; what an element inside it formats
    // gets a span of its own, and a line break stands between the spans.
    void SplitSpan(pugi::xml_node parent, pugi::xml_node span) {
        std::string text;
        const auto flush = [&](std::string_view style) {
            if (!text.empty()) {
                Spanned(parent, span, text, style, span);
                text.clear();
            }
        };
        for (const pugi::xml_node child : span.children()) {
            if (IsCharacters(child)) {
                text += child.value();
                continue;
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "br") == 0) {
                flush({});
                parent.insert_child_before("br", span);
                AppendCharacters(child, text);  // what a break holds follows it
                continue;
            }
            std::string inner;
            AppendCharacters(child, inner);
            const std::string_view style = StyleOf(child.name());
            if (style.empty() || inner.empty()) {
                text += inner;
                continue;
            }
            flush({});
            text = std::move(inner);
            flush(style);
        }
        flush({});
        Remove(parent, span);
    }

    // A span before `before`, with the attributes of `like` and the style added to its own.
    void Spanned(pugi::xml_node parent, pugi::xml_node before, std::string_view text, std::string_view style,
                 pugi::xml_node like = {}) {
        pugi::xml_node span = parent.insert_child_before("span", before);
        std::string ownStyle;
        for (const pugi::xml_attribute attribute : like.attributes()) {
            if (std::strcmp(attribute.name(), "style") == 0) {
                ownStyle = attribute.value();
            } else {
                span.append_attribute(attribute.name()).set_value(attribute.value());
            }
        }
        if (!ownStyle.empty() && !style.empty() && ownStyle.back() != ';') {
            ownStyle += ';';
        }
        ownStyle += style;
        if (!ownStyle.empty()) {
            span.append_attribute("style").set_value(ownStyle.c_str());
        }
        span.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
        m_changed = true;
    }

    void Remove(pugi::xml_node parent, pugi::xml_node child) {
        parent.remove_child(child);
        m_changed = true;
    }

    bool m_changed = false;
    int m_completions = 0;
};

}  // namespace

bool RepairFormattedText(pugi::xml_node top) {
    Repair repair;
    repair.Walk(top);
    return repair.Changed();
}

}  // namespace gaeb
