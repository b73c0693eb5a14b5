#include <algorithm>
#include <pugixml.hpp>
#include <utility>

#include "base/base64.h"
#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"
#include "platform/richtext/document_builder.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/markup_tree.h"

namespace richtext {
namespace {

enum class Tag {
    Other,
    Span,
    Block,
    Bullets,
    Numbers,
    Item,
    Cell,
    Break,
    Page,
    Image,
    Completion,
    Text,
    PartList,
    NoText
};

// The tag of an element by its local name, which is looked at by its length first: a switch of a few
// comparisons of known length, which need no call.
Tag TagOfLocalName(std::string_view name) {
    switch (name.size()) {
        case 1: return name == "p" ? Tag::Block : Tag::Other;
        case 2:
            return name == "br"                   ? Tag::Break
                   : name == "li"                 ? Tag::Item
                   : name == "td" || name == "th" ? Tag::Cell
                   : name == "tr"                 ? Tag::Block
                   : name == "ul"                 ? Tag::Bullets
                   : name == "ol"                 ? Tag::Numbers
                                                  : Tag::Other;
        case 3: return name == "div" ? Tag::Block : Tag::Other;
        case 4:
            return name == "span" ? Tag::Span : name == "Text" ? Tag::Text : name == "page" ? Tag::Page : Tag::Other;
        case 5: return name == "image" || name == "Image" ? Tag::Image : name == "Style" ? Tag::NoText : Tag::Other;
        case 7: return name == "OutlTxt" ? Tag::PartList : Tag::Other;
        case 9: return name == "DetailTxt" ? Tag::PartList : Tag::Other;
        case 11: return name == "TextOutlTxt" ? Tag::Text : name == "OutlineText" ? Tag::PartList : Tag::Other;
        case 14: return name == "TextComplement" ? Tag::Completion : Tag::Other;
        default: return Tag::Other;
    }
}

constexpr int kMaxDepth = 200;
constexpr std::size_t kListIndent = 2;
// Description/CompleteText/DetailTxt, with room for a wrapper.
constexpr int kMaxSearchDepth = 3;

std::string_view LocalName(MarkupNodeView element) {
    return element.LocalName();
}

// The name behind the prefix (up to the first colon), found in one look at the name.
std::string_view LocalName(XmlNodeView element) {
    const char* name = element.Name();
    const char* local = name;
    const char* end = name;
    for (; *end != '\0'; ++end) {
        if (*end == ':' && local == name) {
            local = end + 1;
        }
    }
    return {local, end};
}

template <class NodeView>
Tag TagOf(NodeView element) {
    return TagOfLocalName(LocalName(element));
}

template <class NodeView>
NodeView FindElement(NodeView parent, std::string_view name, int depth = kMaxSearchDepth) {
    for (NodeView child = parent.FirstChild(); child; child = child.NextSibling()) {
        if (LocalName(child) == name) {
            return child;
        }
    }
    for (NodeView child = parent.FirstChild(); child && depth > 0; child = child.NextSibling()) {
        if (const NodeView found = FindElement(child, name, depth - 1)) {
            return found;
        }
    }
    return {};
}

// What an element inherits from those around it.
struct Context {
    Style style;
    Alignment alignment = Alignment::Left;
    bool inSpan = false;
    bool inCell = false;
    std::size_t listLevel = 0;
    long long* itemNumber = nullptr;  // of the next item, in a numbered list
    int depth = 0;
};

void ApplyDeclaration(Context& context, std::string_view property, std::string_view value) {
    if (property == "font-weight") {
        context.style.bold = value.starts_with("bold") || (value.size() == 3 && value >= "600" && value <= "900");
    } else if (property == "font-style") {
        context.style.italic = value == "italic" || value == "oblique";
    } else if (property == "text-decoration") {
        context.style.underline = value.find("underline") != std::string_view::npos;
    } else if (property == "text-align") {
        context.alignment = value == "right"     ? Alignment::Right
                            : value == "center"  ? Alignment::Center
                            : value == "justify" ? Alignment::Justified
                                                 : Alignment::Left;
    }
}

void ApplyCss(Context& context, std::string_view css) {
    for (std::string_view rest = css; !rest.empty();) {
        const std::string_view declaration = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(declaration.size() + 1, rest.size()));
        if (const std::size_t colon = declaration.find(':'); colon != std::string_view::npos) {
            ApplyDeclaration(context, Trimmed(declaration.substr(0, colon)), Trimmed(declaration.substr(colon + 1)));
        }
    }
}

Picture ReadImage(std::string_view type, std::string_view base64) {
    Picture picture;
    picture.format = type == "image/jpeg"  ? PictureFormat::Jpeg
                     : type == "image/png" ? PictureFormat::Png
                     : type == "image/gif" ? PictureFormat::Gif
                                           : PictureFormat::Other;
    if (picture.format != PictureFormat::Other) {
        picture.bytes = VunBase64StringToBinary(base64);
    }
    return picture;
}

template <class NodeView>
bool IsCharacters(NodeView node) {
    const pugi::xml_node_type type = node.Type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

bool HasElementBefore(XmlNodeView node) {
    pugi::xml_node previous = node.Node().previous_sibling();
    while (previous && previous.type() != pugi::node_element) {
        previous = previous.previous_sibling();
    }
    return static_cast<bool>(previous);
}

bool HasElementBefore(MarkupNodeView node) {
    MarkupNodeView previous = node.PreviousSibling();
    while (previous && previous.Type() != pugi::node_element) {
        previous = previous.PreviousSibling();
    }
    return static_cast<bool>(previous);
}

// Control characters other than tab, line feed and carriage return, which a writer of XML turns into blanks.
bool HasBlankedControl(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
    });
}

// Reads one element into a document, in document order.
//
// An element of a loaded tree is read as its markup would be after writing it out: the characters between two
// elements are one text there, and control characters are blanks. Where that would make a difference, the reader
// gives up, and the caller reads the written markup instead.
//
// The nodes are those of the library's tree (XmlNodeView) or of the tree of markup in the written form
// (MarkupNodeView).
template <class NodeView>
class Reader {
public:
    explicit Reader(TextFlow& flow, bool fromLoadedTree = false) : m_flow(flow), m_fromLoadedTree(fromLoadedTree) {}

    void Read(NodeView element) { ReadChildren(element, {}, TagOf(element)); }

    // The element as the only one of a fragment.
    void ReadAlone(NodeView element) { ReadElement(element, TagOf(element), {.depth = 1}); }

    void TakeError(std::string& error) const {
        if (m_tooDeep) {
            error = "Elements are nested too deeply";
        }
    }
    bool GaveUp() const { return m_gaveUp; }

private:
    // The value of a character node or of an attribute.
    std::string_view Checked(std::string_view value) {
        m_gaveUp = m_gaveUp || (m_fromLoadedTree && HasBlankedControl(value));
        return value;
    }
    std::string_view Attribute(NodeView element, const char* name) {
        return Checked(std::string_view(element.Attribute(name)));
    }
    // The flow checks the controls of what it takes; text that it does not take is white space.
    std::string_view Characters(NodeView node) {
        m_gaveUp = m_gaveUp || (m_fromLoadedTree && IsCharacters(node.NextSibling()));
        return node.Value();
    }

    // The tag is the element's own; only a part list needs it.
    void ReadChildren(NodeView element, Context context, Tag tag = Tag::Other) {
        if (++context.depth > kMaxDepth) {
            m_tooDeep = true;
            return;
        }
        if (const std::string_view style = Attribute(element, "style"); !style.empty()) {
            ApplyCss(context, AnsiLower(style));
        }
        m_alignment = context.alignment;
        // Beside the text, such a list holds flags, attachments and other programs' copies of the text.
        const bool knownOnly = tag == Tag::PartList;
        if constexpr (std::is_same_v<NodeView, XmlNodeView>) {
            ReadOwnCharacters(element, context);
        }
        for (NodeView child = element.FirstChild(); child; child = child.NextSibling()) {
            if (child.Type() != pugi::node_element) {
                ReadText(Characters(child), context);
            } else if (const Tag childTag = TagOf(child); childTag != Tag::Other || !knownOnly) {
                ReadElement(child, childTag, context);
            }
        }
    }

    // A loaded tree's element may hold its first characters itself, in front of its children.
    void ReadOwnCharacters(XmlNodeView element, const Context& context) {
        if (const char* own = element.Value(); *own != '\0') {
            m_gaveUp = m_gaveUp || (m_fromLoadedTree && IsCharacters(element.FirstChild()));
            ReadText(own, context);
        }
    }

    // White space outside a span is the file's indentation.
    void ReadText(std::string_view text, const Context& context) {
        if (!text.empty() && (context.inSpan || !WithoutLeading(text, " \t\r\n").empty())) {
            StartPendingLine();
            const bool whole = m_flow.AddUtf8Text(text, context.style);
            m_gaveUp = m_gaveUp || (m_fromLoadedTree && !whole);
        }
    }

    void ReadElement(NodeView element, Tag tag, Context context) {
        switch (tag) {
            case Tag::Block: ReadBlock(element, context); break;
            case Tag::Bullets:
            case Tag::Numbers: ReadList(element, tag == Tag::Numbers, context); break;
            case Tag::Item: ReadItem(element, context); break;
            case Tag::Cell: ReadCell(element, context); break;
            case Tag::Completion: ReadCompletion(element, context); break;
            case Tag::Page: m_flow.AddPageBreak(); break;
            case Tag::NoText: break;
            case Tag::Break:
                StartPendingLine();
                m_flow.AddLineBreak();
                // Characters that a break holds, against the schema, follow it.
                ReadChildren(element, context);
                break;
            case Tag::Image:
                StartPendingLine();
                m_flow.AddPicture(ReadImage(element));
                break;
            default:
                context.inSpan = context.inSpan || tag == Tag::Span;
                ReadChildren(element, context, tag);
                break;
        }
    }

    Picture ReadImage(NodeView element) {
        const std::string_view type = Attribute(element, "Type");
        if constexpr (std::is_same_v<NodeView, XmlNodeView>) {
            if (const char* own = element.Value(); *own != '\0') {
                m_gaveUp = m_gaveUp || (m_fromLoadedTree && IsCharacters(element.FirstChild()));
                return richtext::ReadImage(type, Checked(own));
            }
        }
        NodeView content = element.FirstChild();
        while (content && !IsCharacters(content)) {
            content = content.NextSibling();
        }
        return richtext::ReadImage(type, content ? Checked(Characters(content)) : std::string_view());
    }

    void ReadBlock(NodeView element, const Context& context) {
        // In a cell or a completion, blocks are separated, not terminated: the line goes on behind the last one.
        if (context.inCell || m_flow.InCompletion()) {
            m_linePending = m_linePending || m_partHasText;
            ReadChildren(element, context);
            m_linePending = m_partHasText;
            return;
        }
        m_flow.StartNewLine({.alignment = context.alignment});
        const std::size_t blocksBefore = ++m_blockCount;
        ReadChildren(element, context);
        if (m_blockCount == blocksBefore) {
            m_flow.EndParagraph({.alignment = m_alignment});
        } else {
            m_flow.StartNewLine({.alignment = m_alignment});
        }
    }

    void ReadList(NodeView list, bool numbered, Context context) {
        long long number = 1;
        // The tree of written markup holds no list's start: markup with one is left to the library.
        if constexpr (std::is_same_v<NodeView, XmlNodeView>) {
            const pugi::xml_attribute start = list.Node().attribute("start");
            Checked(start.value());
            number = start.as_int(1);
        }
        context.itemNumber = numbered ? &number : nullptr;
        ++context.listLevel;
        ReadChildren(list, context);
    }

    // Tenders refer to items by number, so the mark becomes text. It waits for the item's first line.
    void ReadItem(NodeView item, const Context& context) {
        if (m_itemMark.empty() && context.listLevel > 1) {
            m_itemMark.assign((context.listLevel - 1) * kListIndent, ' ');
        }
        m_itemMark += context.itemNumber ? std::to_string((*context.itemNumber)++) + ". " : "- ";
        ReadBlock(item, context);
        m_itemMark.clear();
    }

    void ReadCell(NodeView cell, Context context) {
        m_flow.NoteFormatting(Formatting::Table);
        if (HasElementBefore(cell)) {
            m_flow.AddText(u"\t");
        }
        context.inCell = true;
        ReadPart(cell, context);
    }

    void ReadCompletion(NodeView element, const Context& context) {
        StartPendingLine();
        const bool isOwner = Attribute(element, "Kind") == "Owner";
        m_flow.StartCompletion(isOwner ? Party::Owner : Party::Bidder, Attribute(element, "MarkLbl"));
        ReadPart(FindElement(element, "ComplCaption", 0), context);
        m_flow.StartBody();
        ReadPart(FindElement(element, "ComplBody", 0), context);
        m_flow.StartTail();
        ReadPart(FindElement(element, "ComplTail", 0), context);
        m_flow.EndCompletion();
    }

    // A cell, or the caption, body or tail of a completion.
    void ReadPart(NodeView element, const Context& context) {
        m_partHasText = false;
        m_linePending = false;
        ReadChildren(element, context);
        m_partHasText = true;
        m_linePending = false;
    }

    void StartPendingLine() {
        if (m_linePending) {
            m_flow.StartNewLine();
        }
        if (!m_itemMark.empty()) {
            m_flow.AddAnsiText(std::exchange(m_itemMark, {}));
        }
        m_linePending = false;
        m_partHasText = true;
    }

    TextFlow& m_flow;
    std::string m_itemMark;
    Alignment m_alignment = Alignment::Left;  // of the element entered last
    std::size_t m_blockCount = 0;
    bool m_partHasText = false;
    bool m_linePending = false;
    bool m_tooDeep = false;
    bool m_fromLoadedTree;
    bool m_gaveUp = false;
};

// The element that holds the part of a Description or an AddText.
std::string_view PartName(MarkupKind kind, TextPart part) {
    const bool isDescription = kind == MarkupKind::Description;
    return part == TextPart::Outline ? (isDescription ? "OutlineText" : "OutlineAddText")
                                     : (isDescription ? "DetailTxt" : "DetailAddText");
}

}  // namespace

ParsedMarkup::ParsedMarkup(std::string_view markup, MarkupKind kind) : m_kind(kind) {
    if (m_written.Read(markup)) {
        return;
    }
    m_utf8 = markup;
    m_tree = std::make_unique<pugi::xml_document>();
    // The parser overwrites the last byte, so it gets the terminator too.
    const pugi::xml_parse_result result = m_tree->load_buffer_inplace(
        m_utf8.data(), m_utf8.size() + 1, pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment,
        pugi::encoding_utf8);
    if (!result) {
        m_error = result.description();
    }
}

ParsedMarkup::~ParsedMarkup() = default;

namespace {

template <class NodeView>
void ReadPart(NodeView document, MarkupKind kind, TextPart part, TextFlow& flow, std::string& error) {
    Reader<NodeView> reader(flow);
    if (kind == MarkupKind::SingleText) {
        reader.Read(document);
    } else {
        reader.Read(FindElement(document, PartName(kind, part)));
    }
    reader.TakeError(error);
}

}  // namespace

void ParsedMarkup::Read(TextPart part, TextFlow& flow, std::string& error) const {
    if (!m_error.empty()) {
        return;
    }
    if (m_tree) {
        ReadPart(XmlNodeView(*m_tree), m_kind, part, flow, error);
    } else {
        ReadPart(m_written.Root(), m_kind, part, flow, error);
    }
}

MarkupTexts ReadMarkup(std::string_view markup, MarkupKind kind) {
    const ParsedMarkup parsed(markup, kind);
    MarkupTexts texts{.error = parsed.Error()};
    const auto read = [&](TextPart part, Document& document) {
        DocumentBuilder builder;
        parsed.Read(part, builder, texts.error);
        document = builder.Finish();
    };
    if (texts.error.empty()) {
        if (kind != MarkupKind::SingleText) {
            read(TextPart::Outline, texts.outline);
        }
        read(TextPart::Detail, texts.detail);
    }
    return texts;
}

bool ReadLoadedMarkup(pugi::xml_node_struct* element, MarkupKind kind, TextPart part, TextFlow& flow,
                      std::string& error) {
    const XmlNodeView top(element);
    Reader<XmlNodeView> reader(flow, true);
    if (kind == MarkupKind::SingleText) {
        reader.ReadAlone(top);
    } else {
        const std::string_view name = PartName(kind, part);
        // As FindElement() would search the fragment that holds the element alone.
        reader.Read(LocalName(top) == name ? top : FindElement(top, name, kMaxSearchDepth - 1));
    }
    reader.TakeError(error);
    return !reader.GaveUp();
}

std::optional<MarkupTexts> ReadLoadedMarkup(pugi::xml_node_struct* element, MarkupKind kind) {
    MarkupTexts texts;
    const auto read = [&](TextPart part, Document& document) {
        DocumentBuilder builder;
        const bool whole = ReadLoadedMarkup(element, kind, part, builder, texts.error);
        document = builder.Finish();
        return whole;
    };
    const bool single = kind == MarkupKind::SingleText;
    const bool whole = (single || read(TextPart::Outline, texts.outline)) && read(TextPart::Detail, texts.detail);
    return whole ? std::optional(std::move(texts)) : std::nullopt;
}

}  // namespace richtext
