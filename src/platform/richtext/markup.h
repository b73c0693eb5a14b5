// The text markup of GAEB DA XML to and from documents.
#pragma once

#include <memory>
#include <optional>

#include "platform/richtext/document.h"
#include "platform/richtext/markup_tree.h"
#include "platform/richtext/text_flow.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace richtext {

// What the root element of a markup holds.
enum class MarkupKind {
    Description,  // OutlineText and DetailTxt
    AddText,      // OutlineAddText and DetailAddText
    SingleText,   // the text itself, such as LblTx or Descrip
};

struct MarkupTexts {
    Document outline;
    Document detail;    // also the text of a SingleText
    std::string error;  // not empty when the markup is not well formed
};

// Lists and tables keep their text: an item or a row is a paragraph, and an item starts with a dash or its number.
MarkupTexts ReadMarkup(std::string_view markup, MarkupKind kind);  // UTF-8

// The outline or the detail text of a Description or an AddText; a SingleText has one text only.
enum class TextPart : std::uint8_t { Outline, Detail };

// A markup parsed once, whose texts are read one by one into flows, which the caller finishes. Markup in the form
// that this program writes is read into a tree of its own, any other by the XML library.
class ParsedMarkup {
public:
    ParsedMarkup(std::string_view markup, MarkupKind kind);  // UTF-8
    ~ParsedMarkup();
    ParsedMarkup(const ParsedMarkup&) = delete;
    ParsedMarkup& operator=(const ParsedMarkup&) = delete;

    // Why the markup could not be parsed; then every text is empty.
    const std::string& Error() const { return m_error; }
    // Sets the error where the text is nested too deeply.
    void Read(TextPart part, TextFlow& flow, std::string& error) const;

private:
    MarkupTree m_written;
    std::string m_utf8;                          // what the library parsed, in place
    std::unique_ptr<pugi::xml_document> m_tree;  // where the markup is in another form
    MarkupKind m_kind;
    std::string m_error;
};

// The same from an element of a pugixml tree that is loaded already, as its markup would be read. Nothing where the
// markup would read differently: then read that.
std::optional<MarkupTexts> ReadLoadedMarkup(pugi::xml_node_struct* element, MarkupKind kind);

// Reads one text of such an element straight into a flow, which the caller finishes. False where the markup would
// read differently; the flow then holds some of the text.
bool ReadLoadedMarkup(pugi::xml_node_struct* element, MarkupKind kind, TextPart part, TextFlow& flow,
                      std::string& error);

// What the schema allows in an element.
enum class MarkupContent {
    Detail,     // DetailTxt: Text and TextComplement
    Outline,    // OutlTxt: TextOutlTxt and TextComplement
    Formatted,  // paragraphs with pictures; a completion becomes text
    MultiLine,  // paragraphs only
};

// Each appends UTF-8.

// Appends the children of such an element. True when they are in the DA XML writer's own form (see WrittenText): text,
// paragraphs and breaks only, each element with content, and no quote.
bool AppendMarkup(std::string& markup, const Document& document, MarkupContent content);

// Appends what AppendMarkup() appends of the document that ReadRtf() reads, and tells the same, where the RTF is in the
// form that this program writes for plain and simply styled text (which holds no completion); nothing for RTF of any
// other form.
std::optional<bool> AppendOwnRtfAsMarkup(std::string& markup, std::string_view rtf, MarkupContent content);

// Replaces & < > " ' by their entities and drops what XML cannot hold.
void AppendXmlEscaped(std::string& markup, std::u16string_view text);
void AppendAnsiXmlEscaped(std::string& markup, std::string_view text);

// Appends the start tag of a TextComplement.
void AppendCompletionTag(std::string& markup, Party party, std::string_view label);

}  // namespace richtext
