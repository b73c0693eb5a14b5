// Markup that goes into a DA XML tree only to be written again. The content of its texts needs no nodes where the
// writer would give its bytes back unchanged: it goes into the tree as one run that the writer copies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/written_texts.h"

namespace gaeb {

// The elements of formatted text: p, span, br, div, ul, ol, table, image.
inline bool IsTextElementName(const char* name) {
    switch (name[0]) {
        case 'p': return name[1] == '\0';
        case 's': return std::strcmp(name + 1, "pan") == 0;
        case 'b': return std::strcmp(name + 1, "r") == 0;
        case 'd': return std::strcmp(name + 1, "iv") == 0;
        case 'u': return std::strcmp(name + 1, "l") == 0;
        case 'o': return std::strcmp(name + 1, "l") == 0;
        case 't': return std::strcmp(name + 1, "able") == 0;
        case 'i': return std::strcmp(name + 1, "mage") == 0;
        default: return false;
    }
}

inline bool IsTextElementName(std::string_view name) {
    switch (name.size()) {
        case 1: return name[0] == 'p';
        case 2: return name == "br" || name == "ul" || name == "ol";
        case 3: return name == "div";
        case 4: return name == "span";
        case 5: return name == "table" || name == "image";
        default: return false;
    }
}

// The elements of formatted text that hold characters in spans only, by the schemas from version 3.2 on.
inline bool HoldsNoCharacters(std::string_view name) {
    switch (name.size()) {
        case 1: return name[0] == 'p';
        case 2: return name == "ul" || name == "ol" || name == "li" || name == "tr" || name == "td" || name == "th";
        case 3: return name == "div";
        case 4: return name == "Text";
        case 5: return name == "table" || name == "LblTx";
        case 7: return name == "OutlTxt";
        case 9: return name == "DetailTxt";
        case 11: return name == "TextOutlTxt";
        case 13: return name == "DetailAddText";
        case 14: return name == "OutlineAddText";
        default: return false;
    }
}

// The writer writes the content of these, and of any element with characters or elements of formatted text among
// its children, without indentation.
inline bool IsTextName(std::string_view name) {
    return name == "DetailTxt" || name == "OutlTxt";
}

// The names of formatted text that a run may hold: the elements of formatted text, `Text`, `TextOutlTxt` and `li`.
// Schema rows and the exporter's rules name none of them.
inline bool MayStandInRun(std::string_view name) {
    return IsTextElementName(name) || name == "Text" || name == "TextOutlTxt" || name == "li";
}

// Whether the schemas let an element of formatted text stand in `parent`, for the parents whose children they restrict:
// a paragraph or a division holds spans, line breaks and, in a long text, text completions; a span characters alone; a
// list its items, a table its rows and a row its cells; a list item and a cell hold paragraphs, divisions, spans,
// line breaks and lists, and a cell tables too; a text of one line (a label, a short text, the parts of a text
// completion) holds paragraphs, divisions, spans and line breaks alone. A `p` in a `div` is against the schema, as is
// a `table` in a `p` or in a short text; `image` stands in a paragraph only, and `Image` beside paragraphs only.
inline bool FitsIn(std::string_view parent, std::string_view child) {
    // Each name is told by its length first, as this is asked of every element in a text.
    enum class Name : std::uint8_t {
        Other,
        P,
        Div,
        Span,
        Br,
        Ul,
        Ol,
        Li,
        Table,
        Tr,
        Td,
        Th,
        Image,
        Complement,
        Page,
        Line
    };
    const auto nameOf = [](std::string_view name) {
        switch (name.size()) {
            case 1: return name[0] == 'p' ? Name::P : Name::Other;
            case 2:
                return name == "br"   ? Name::Br
                       : name == "ul" ? Name::Ul
                       : name == "ol" ? Name::Ol
                       : name == "li" ? Name::Li
                       : name == "tr" ? Name::Tr
                       : name == "td" ? Name::Td
                       : name == "th" ? Name::Th
                                      : Name::Other;
            case 3: return name == "div" ? Name::Div : Name::Other;
            case 4: return name == "span" ? Name::Span : name == "page" ? Name::Page : Name::Other;
            case 5:
                return name == "table"   ? Name::Table
                       : name == "image" ? Name::Image
                       : name == "LblTx" ? Name::Line
                                         : Name::Other;
            case 9: return name == "ComplBody" || name == "ComplTail" ? Name::Line : Name::Other;
            case 11: return name == "TextOutlTxt" ? Name::Line : Name::Other;
            case 12: return name == "ComplCaption" ? Name::Line : Name::Other;
            case 14:
                return name == "TextComplement"   ? Name::Complement
                       : name == "OutlineAddText" ? Name::Line
                                                  : Name::Other;
            default: return Name::Other;
        }
    };
    const Name of = nameOf(child);
    // What stands in a text of one line: paragraphs, divisions, spans and line breaks.
    const bool inLine = of == Name::P || of == Name::Div || of == Name::Span || of == Name::Br;
    switch (nameOf(parent)) {
        case Name::P: return of == Name::Span || of == Name::Br || of == Name::Complement || of == Name::Image;
        case Name::Div: return of == Name::Span || of == Name::Br || of == Name::Complement;
        case Name::Ul:
        case Name::Ol: return of == Name::Li;
        case Name::Table: return of == Name::Tr;
        case Name::Tr: return of == Name::Td || of == Name::Th;
        case Name::Li: return inLine || of == Name::Ul || of == Name::Ol || of == Name::Complement;
        case Name::Td:
        case Name::Th: return inLine || of == Name::Table || of == Name::Ul || of == Name::Ol || of == Name::Complement;
        case Name::Line: return inLine;
        case Name::Span:
        case Name::Br:
        case Name::Page: return false;
        default: return of != Name::Image;
    }
}

// Whether the schemas let an element of formatted text carry the attribute. Other elements are not asked about.
inline bool TakesAttribute(std::string_view element, std::string_view attribute) {
    const auto any = [&](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, attribute) != names.end();
    };
    if (attribute.starts_with("xmlns")) {
        return true;  // a namespace, which no schema row declares
    }
    if (element == "br" || element == "page") {
        return false;
    }
    if (element == "Image" || element == "image") {
        return any({"align", "border", "hspace", "vspace", "width", "Type", "Name", "Encoding"});
    }
    if (attribute == "class" || attribute == "style" ||
        !(IsTextElementName(element) || element == "li" || element == "tr" || element == "td" || element == "th")) {
        return true;
    }
    if (element == "ol") {
        return attribute == "start";
    }
    if (element == "td") {
        return any({"align", "colspan", "rowspan", "valign"});
    }
    if (element == "tr" || element == "th") {
        return any({"align", "valign"});
    }
    if (element == "table") {
        return any({"align", "border", "cellpadding", "frame", "height", "width", "org"});
    }
    return false;
}

// The media type of an image as the schemas spell it, for the ones they know, from a media type or a file name that
// ends in the format's name ("png", "image/png", "plan.PNG"); empty for any other.
inline std::string_view ImageMediaType(std::string_view text) {
    const std::size_t cut = text.find_last_of("./");
    std::string_view format = cut == text.npos ? text : text.substr(cut + 1);
    const auto is = [&](std::string_view name) {
        return std::ranges::equal(format, name, [](char a, char b) { return (a | 0x20) == b; });
    };
    if (is("png")) {
        return "image/png";
    }
    if (is("jpeg") || is("jpg")) {
        return "image/jpeg";
    }
    return is("gif") ? "image/gif" : "";
}

// Whether the text is a whole number as the schemas read one: a sign and digits, with blanks around them.
inline bool IsSchemaInteger(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == text.npos) {
        return false;
    }
    text = text.substr(first, last - first + 1);
    if (text.front() == '+' || text.front() == '-') {
        text.remove_prefix(1);
    }
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The attributes of a text completion, with the values the schemas let them have.
inline bool TakesCompletionAttribute(std::string_view attribute, std::string_view value) {
    if (attribute == "MarkLbl" || attribute == "ArtChrIdent") {
        return IsSchemaInteger(value);
    }
    if (attribute == "Kind") {
        return value == "Owner" || value == "Bidder";
    }
    if (attribute == "Empty") {
        return value == "Yes";
    }
    return attribute == "ID" || attribute.starts_with("xmlns");
}

// Whether the schemas let an element of formatted text carry the attribute with that value. Other elements are not
// asked about, besides a text completion; of the others only the values of an image's type and encoding are.
inline bool TakesAttribute(std::string_view element, std::string_view attribute, std::string_view value) {
    if (element == "TextComplement") {
        return TakesCompletionAttribute(attribute, value);
    }
    if ((element == "Image" || element == "image") && attribute == "Type") {
        return value == "image/png" || value == "image/jpeg" || value == "image/gif";
    }
    if ((element == "Image" || element == "image") && attribute == "Encoding") {
        return value == "base64";
    }
    return TakesAttribute(element, attribute);
}

// A name without a prefix, of letters, digits, `_`, `-` and `.`, that the reading of markup in the written form takes.
bool IsPlainName(std::string_view name);

// A run of markup in the writer's own form: a processing instruction without a name, which no parse of ours makes.
bool IsKeptText(pugi::xml_node node);

// Appends to `into` what the fragment parse of `markup` gives, except that the content of each text is a run of
// kept text. A text is an element that the writer writes without indentation (see xml_writer.cpp), whose children
// keep their order and are all elements of formatted text. False, and nothing appended, unless `markup` is exactly
// what the writer would write for those nodes, and no element lies `maxLevels` or more below the top: such markup is
// to be parsed. The content of the texts in `written`, or of all texts where `all` is known, is taken as its maker
// says, without reading it. `textNodes`, where given, tells whether the content of a text became nodes rather than a
// run: markup that breaks the schema does.
bool AppendInWrittenForm(std::string_view markup, pugi::xml_node into, int maxLevels, WrittenTexts written = {},
                         AllTextsWritten all = {}, bool* textNodes = nullptr);

// Gives the runs of kept text below `top` their nodes, as the fragment parse would have.
void UnfoldKeptText(pugi::xml_node top);

}  // namespace gaeb
