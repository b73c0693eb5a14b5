// The markup form of an LV text from the other forms, in UTF-8: one element, which the context names.
#pragma once

#include <string>
#include <vector>

#include "lvmodel/values/text.h"
#include "platform/gaeb/syntax/written_texts.h"

// A span per line, with breaks between.
std::string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);
// The same, and where it wrote a text in the DA XML writer's own form.
std::string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts,
                              std::vector<gaeb::WrittenText>& written);

// A part that is no RTF is taken as plain text.
std::string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts);
std::string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts,
                            std::vector<gaeb::WrittenText>& written);

// What the schema asks for where there is no text; empty for elements that can be left out.
std::string EmptyMarkup(LvTextContext context);
