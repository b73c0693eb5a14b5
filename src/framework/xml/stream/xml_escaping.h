// How the XML document writer puts names, texts and attribute values into its UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace xml_escaping {

// Blanks, tabs and line ends: an element of these alone holds no text.
bool IsBlank(char16_t c);

// Content: '&', '<' and '>' as entities, CR as a reference, LF as CR LF; a text in Windows-1252 alike.
void AppendEscapedText(std::string& out, std::u16string_view text);
void AppendEscapedText(std::string& out, std::string_view ansi);

// An attribute value: '&', '<' and '"' as entities, tab, LF and CR as references.
void AppendEscapedValue(std::string& out, std::u16string_view text);

// A name in UTF-8, written into the room that `out` already has.
void AssignName(std::string& out, std::u16string_view name);
std::string NameText(std::u16string_view name);

}  // namespace xml_escaping
