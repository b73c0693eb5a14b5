// The RTF groups that hold data instead of text. Each reader stops in front of the brace that closes its group.
#pragma once

#include "platform/richtext/document.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace richtext {

struct RtfFont {
    int number = 0;
    bool symbolSet = false;  // its bytes are not Windows-1252
    Font font;
};

std::vector<RtfFont> ReadFontTable(RtfTokenizer& tokens);

// 0xRRGGBB, or -1 for the automatic colour.
std::vector<std::int32_t> ReadColorTable(RtfTokenizer& tokens);

Picture ReadPicture(RtfTokenizer& tokens);

std::string ReadBookmarkName(RtfTokenizer& tokens);

// The character that a byte shows in a symbol font.
char16_t SymbolCharacter(const RtfFont& font, char byte);

}  // namespace richtext
