/*
 * Brings bytes and names into the UTF-8 that the tree holds, and into names that each syntax can
 * carry. UTF-16 and marked UTF-8 are told by their first bytes alone; anything else is left
 * untouched. An XML name takes a quick table test first, and only one that fails it is rebuilt
 * part by part in Windows-1252 and turned back into UTF-8. No state is kept between calls.
 */
#include "platform/gaeb/syntax/characters.h"

#include <algorithm>
#include <array>

#include "platform/os/code_page.h"

namespace gaeb {
namespace {

using namespace std::string_view_literals;

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    // An odd last byte is dropped by the division.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        units[i] = static_cast<char16_t>(high << 8 | low);
    }
    return Utf16ToUtf8(std::u16string_view(units).substr(units.starts_with(u'\uFEFF') ? 1 : 0));
}

bool IsNameStart(char c) {
    return IsAsciiAlpha(c) || c == '_' || (static_cast<unsigned char>(c) >= 0xC0 && IsAnsiAlpha(c));
}

// Works on single-byte characters. An empty part gives "_", "1a" gives "_1a" and "a b" gives
// "a_b".
void AppendXmlNamePart(std::string_view part, std::string& name) {
    if (part.empty() || IsDigit(part[0]) || part[0] == '-' || part[0] == '.') {
        name.push_back('_');
    }
    for (const char c : part) {
        name.push_back(IsNameStart(c) || IsDigit(c) || c == '-' || c == '.' ? c : '_');
    }
}

// Every name that a tree is given is looked at, so each character is one look into a table.
enum NameCharacter : unsigned char { kNoName, kFollows, kBegins };
// Bytes from 0x80 up and the colon stay kNoName, so a name with an umlaut takes the slower path in
// ToXmlName.
constexpr auto kNameCharacters = [] {
    std::array<NameCharacter, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const char character = static_cast<char>(c);
        const bool begins = IsAsciiAlpha(character) || character == '_';
        const bool follows = IsDigit(character) || character == '-' || character == '.';
        table[c] = begins ? kBegins : follows ? kFollows : kNoName;
    }
    return table;
}();

NameCharacter KindOf(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)];
}

}  // namespace

bool IsPlainXmlName(std::string_view name) {
    // One part, or two with a colon between them; each begins with a letter or '_'.
    const char* at = name.data();
    const char* const end = at + name.size();
    for (int part = 0; part < 2; ++part) {
        if (at == end || KindOf(*at) != kBegins) {
            return false;
        }
        while (++at != end && KindOf(*at) != kNoName) {
        }
        if (at == end) {
            return true;
        }
        if (*at != ':') {
            return false;
        }
        ++at;
    }
    // Reached only when a second colon follows the second part, as in "a:b:c".
    return false;
}

bool DecodeMarkedUnicode(std::string& bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
        RepairUtf8(bytes);
        return true;
    }
    if (!IsUtf16Start(bytes)) {
        return false;
    }
    const std::string_view start = std::string_view(bytes).substr(0, 2);
    // `start` points into `bytes`, so the byte order is worked out before the assignment replaces
    // them. A zero byte first means big-endian.
    bytes = DecodeUtf16(bytes, start == "\xFE\xFF" || start == "\0<"sv || start == "\0#"sv);
    return true;
}

bool IsUtf16Start(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, 2);
    // The literals with a NUL need the sv suffix, as a plain one would end there.
    return start == "\xFF\xFE" || start == "<\0"sv || start == "#\0"sv || start == "\xFE\xFF" || start == "\0<"sv ||
           start == "\0#"sv;
}

void RepairUtf8(std::string& bytes) {
    if (IsValidUtf8(bytes)) {
        return;
    }
    std::string repaired;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t start = position;
        // A step of one byte is ASCII or a stray byte: 0xFC alone becomes "ü", while 0xC3 0xBC is
        // decoded as a pair.
        const char32_t code = DecodeUtf8(bytes, position);
        AppendUtf8(repaired, position - start == 1 ? AnsiToUnicode(bytes[start]) : code);
    }
    bytes = std::move(repaired);
}

std::string ToXmlName(std::string_view name) {
    // Our own names, which are most, need no repair.
    if (IsPlainXmlName(name)) {
        return std::string(name);
    }
    // A name taken from a loaded document is UTF-8 already.
    if (!IsAscii(name) && IsValidUtf8(name)) {
        // The repair below tests single bytes, so the name must have one byte a character first.
        return ToXmlName(Utf8ToAnsi(name));
    }
    std::string safe;
    // Only the first colon separates a prefix: "a:b:c" becomes "a:b_c", and ":x" becomes "_:x".
    if (const auto colon = name.find(':'); colon != name.npos) {
        AppendXmlNamePart(name.substr(0, colon), safe);
        safe.push_back(':');
        name.remove_prefix(colon + 1);
    }
    AppendXmlNamePart(name, safe);
    return IsAscii(safe) ? safe : AnsiToUtf8(safe);
}

std::string ToKeyword(std::string_view name) {
    std::string safe(name.empty() ? "_" : name);
    std::ranges::replace_if(
        safe, [](char c) { return c == '[' || c == ']' || static_cast<unsigned char>(c) < ' '; }, '_');
    return safe;
}

void SetCharacters(pugi::xml_node node, std::string_view utf8) {
    if (utf8.find('\0') != utf8.npos) {
        std::string text(utf8);
        std::ranges::replace(text, '\0', ' ');
        node.set_value(text.c_str());
    } else if (!utf8.empty()) {
        node.set_value(utf8.data(), utf8.size());
    }
}

}  // namespace gaeb
