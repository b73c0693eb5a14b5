// What the first bytes of an XML file tell of its encoding, before a parser has looked at it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/chain.h"

// The text in one byte per character: in UTF-16 and UCS-4 the markup is ASCII, and only its low bytes count.
std::string XmlStartNarrowed(std::string_view start);

// For a text in UTF-16 whose declaration names an encoding of one byte, such as UTF-8: that encoding, which the
// parser believes and so finds no markup where it stands. Empty for any other text.
std::string EncodingDeclaredAgainstUtf16(std::string_view start);

// For a file so written, the sentence that says so, to stand before the parser's fault, which then names a byte and
// not the cause; empty for any other file.
chain Utf16DeclaredOtherwise(const std::filesystem::path& path);
