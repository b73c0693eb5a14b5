// The plain form of an LV text, with its fields, from the other forms. Both append.
#pragma once

#include "lvmodel/values/text.h"
#include "platform/richtext/document.h"

// The document is one part of a markup. Empty paragraphs give no lines.
void XmlTextToAscii(const richtext::Document& document, chain& ascii, LvTextTokens& fields);

// Every line and every field ends with a line feed. A text that is no RTF is taken as it is. Gives the formatting
// that the plain form has no place for.
richtext::Formatting RtfTextToAscii(std::string_view rtf, chain& ascii, LvTextTokens& fields);
