// The markup form of an LV text from the other forms, in UTF-8: one element, which the context names.
#pragma once

#include "lvmodel/values/text.h"

// A span per line, with breaks between.
std::string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);

// A part that is no RTF is taken as plain text.
std::string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);

// What the schema asks for where there is no text; empty for elements that can be left out.
std::string EmptyMarkup(LvTextContext context);
