// The markup form of an LV text from the other forms: one element, which the context names.
#pragma once

#include "lvmodel/values/text.h"

// A span per line, with breaks between.
std::u16string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);

// A part that is no RTF is taken as plain text.
std::u16string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);

// What the schema asks for where there is no text; empty for elements that can be left out.
std::u16string EmptyMarkup(LvTextContext context);
