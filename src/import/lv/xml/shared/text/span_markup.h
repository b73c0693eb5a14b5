// The span markup that the XML LV import drivers make of plain texts; it needs no XML library.
#pragma once

#include <string>
#include <string_view>

// A plain text as the span markup of the wide text form: one span per line, with a break between them.
std::u16string VunLvTextToSpanMarkup(std::u16string_view text);
