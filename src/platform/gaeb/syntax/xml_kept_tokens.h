// The tokens that kept markup is read into, paired start with end, for whoever builds its nodes.
#pragma once

#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gaeb/syntax/written_texts.h"

namespace gaeb::kept {

enum class Kind { Start, Empty, End, Characters };

// What the content of an element (or of the whole markup) holds, as far as a run of it is concerned.
struct Content {
    bool holdsText = false;  // characters or an element of formatted text among its children
    bool mayBeRun = true;    // nothing but characters and the names of formatted text below it
    bool asWritten = true;   // nothing that the writer writes otherwise: a reference, an empty element not closed
};

struct Token {
    std::string_view name;  // of an element
    std::size_t begin;      // where the token's bytes start in the markup
    std::size_t end;        // and end
    std::size_t match = 0;  // of a start: the index of its end
    Kind kind;
    Content content;          // of a start
    bool empty = false;       // a start that its end follows at once
    bool takenWhole = false;  // a start of a text whose content has no tokens of its own
    bool rewritten = false;   // holds a reference that the writer writes otherwise
    bool blank = false;       // characters of white space alone
    bool breaksLine = false;  // characters with a line feed

    // Of a start tag or an empty element's tag, as written: each with the blank before it.
    std::string_view Attributes() const {
        const char* tag = name.data() - 1;  // its `<`
        const char* first = name.data() + name.size();
        const char* last = tag + (end - begin) - (kind == Kind::Empty ? 2 : 1);  // at `>` or `/>`
        return {first, static_cast<std::size_t>(last - first)};
    }
};

// A reference that the parse resolves: one of the five named ones, or the number of a printable ASCII character.
struct Reference {
    std::size_t length = 0;  // none
    char character = 0;
};

inline constexpr std::array<std::pair<std::string_view, char>, 5> kNamedReferences = {
    {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};

inline Reference NumberedReferenceAt(std::string_view rest) {
    const bool hex = rest.starts_with("&#x");
    std::size_t at = hex ? 3 : 2;
    unsigned number = 0;
    for (; at < rest.size() && at < 8 && std::isxdigit(static_cast<unsigned char>(rest[at])); ++at) {
        const char c = rest[at];
        const bool digit = c >= '0' && c <= '9';
        if (!hex && !digit) {
            break;
        }
        number = number * (hex ? 16 : 10) + (digit ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    const bool complete = at > (hex ? 3U : 2U) && at < rest.size() && rest[at] == ';';
    return complete && number >= ' ' && number < 0x7f ? Reference{at + 1, static_cast<char>(number)} : Reference{};
}

inline Reference ReferenceAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("&#")) {
        return NumberedReferenceAt(rest);
    }
    for (const auto& [name, character] : kNamedReferences) {
        if (rest.starts_with(name)) {
            return {name.size(), character};
        }
    }
    return {};
}

// How the writer writes a printable character: as itself (empty) or as a reference.
inline std::string_view WrittenReference(char c, bool inAttribute) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return inAttribute ? "&quot;" : "";
        default: return "";
    }
}

// An element whose end has not come yet.
struct Open {
    std::string_view name;
    std::size_t kept = 0;  // the index of its start among the kept tokens
    Content content;
    bool empty = true;
};

// What reading markup needs room for. Every text of an export is read, so the room is kept from one to the next.
struct ReadingRoom {
    std::vector<Token> tokens;      // of the markup
    std::vector<Token> textTokens;  // of a text that is read again for its nodes
    std::vector<Open> open;
};

// The tokens of markup that the builder needs (in place of those in `tokens`), and what its top holds. The content
// of the texts that `written` knows is passed over; a text whose elements lie deeper than the levels allow is read
// as any other.
std::optional<Content> ReadTokens(std::string_view markup, std::string_view topName, int maxLevels, bool takeTextsWhole,
                                  std::vector<Token>& tokens, std::vector<Open>& openRoom, WrittenTexts written,
                                  AllTextsWritten all);

}  // namespace gaeb::kept
