// Base64 as in RFC 4648.
#pragma once

#include <string>
#include <string_view>

#include "base/chain.h"

// With padding and without line breaks.
chain VunStrBase64Encode(std::string_view bytes);
// The same, appended to `text`.
void VunBase64Append(std::string& text, std::string_view bytes);

// Skips everything outside the alphabet.
std::string VunBase64StringToBinary(std::string_view text);

// The same for text of ASCII alone, into room that the caller keeps; false for other text, whose bytes are then
// no result.
bool VunBase64AsciiToBinary(std::u16string_view text, std::string& bytes);

// The same, up to the first NUL.
chain VunStrBase64Decode(std::string_view text);
