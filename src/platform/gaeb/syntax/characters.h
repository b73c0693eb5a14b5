// Encodings and names, as both syntaxes need them.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace gaeb {

constexpr std::string_view kWhiteSpace = " \t\r\n";

// Turns UTF-16, and UTF-8 with a byte-order mark, into plain UTF-8. False, and no change, for any other bytes.
bool DecodeMarkedUnicode(std::string& bytes);
// Whether the bytes begin as UTF-16 does, with or without a byte-order mark.
bool IsUtf16Start(std::string_view bytes);

// Takes every byte that is not part of a UTF-8 sequence as Windows-1252, which is what its writer meant.
void RepairUtf8(std::string& bytes);

// Private data brings names from other formats. These replace what the syntax cannot hold by an underscore.
std::string ToXmlName(std::string_view name);
// Whether ToXmlName gives the name back as it is.
bool IsPlainXmlName(std::string_view name);
std::string ToKeyword(std::string_view name);

// The tree's texts end at a NUL, so one inside the text becomes a blank.
void SetCharacters(pugi::xml_node node, std::string_view utf8);

}  // namespace gaeb
