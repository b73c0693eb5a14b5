// Plain Windows-1252 text to and from documents.
#pragma once

#include "platform/richtext/document.h"

namespace richtext {

// What plain text shows of a picture.
inline constexpr std::string_view kPictureText = " [Bild] ";

// A line of text, or a completion, which stands on a line of its own and may hold line feeds.
struct PlainLine {
    bool isCompletion = false;
    bool endsLine = true;  // false where the source has no line end before or behind a completion
    std::string text;      // without a line end; empty for a completion
    Completion completion;
    std::string caption;
    std::string body;  // always in single quotes
    std::string tail;
};

// Empty lines and tabs are kept. Use ToPlainLines(ReadRtf(value)) for the lines of a GAEB 2000 text.
std::vector<PlainLine> ToPlainLines(const Document& document);

// The lines joined by line feeds, a completion as caption, body and tail.
std::string ToPlainText(const Document& document);

// One paragraph per line.
Document ReadPlain(std::string_view text);

// Adds the single quotes that a completion's body lacks.
std::string QuotedBody(std::string body);

}  // namespace richtext
