#include "platform/gaeb/syntax/xml_kept_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gaeb/gaeb_node.h"
#include "platform/gaeb/syntax/byte_words.h"
#include "platform/gaeb/syntax/xml_order.h"
#include "platform/gaeb/syntax/xml_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gaeb {
namespace {

// Markup is read here when it holds nothing but start tags `<name a="v">`, tags of empty elements `<name a="v"/>`,
// end tags `</name>` and characters between them. Names are plain (no prefix), attributes stand one blank apart in
// double quotes, and the only references are the five named ones and the numbers of printable ASCII characters.
// Characters hold no carriage return (the parse would end the line differently) and no other control character but tab
// and line feed. Everything else is left to the parse.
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

// 1 for a character that may start a name, 2 for one that may only follow.
constexpr auto kNameCharacters = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[c] = letter ? 1 : other ? 2 : 0;
    }
    return table;
}();

bool IsNameStart(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)] == 1;
}

bool IsNameCharacter(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)] != 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

using byte_words::BytesBelow;
using byte_words::BytesOf;
using byte_words::kOnes;

// Marks the characters of content among eight that are other than plain ones; the first mark is exact.
constexpr std::uint64_t NeedALook(std::uint64_t bytes) {
    return BytesBelow(bytes, ' ') | BytesOf(bytes, '&') | BytesOf(bytes, '<') | BytesOf(bytes, '>');
}

// The first `count` (below 8) of eight bytes.
constexpr std::uint64_t FirstBytes(int count) {
    return (std::uint64_t{1} << (8 * count)) - 1;
}

// Passes over plain characters of content a block at a time, up to the first one that needs a look or to where less
// than a block is left. `anyWord` tells whether one of those passed over is other than a blank.
const char* PassPlainCharacters(const char* at, const char* end, bool& anyWord) {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t kBlock = sizeof(__m128i);
    for (; end - at >= kBlock; at += kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto look = static_cast<unsigned>(_mm_movemask_epi8(byte_words::ControlsAndMarkup(bytes)));
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
        const int plain = look == 0 ? kBlock : std::countr_zero(look);
        const unsigned passed = plain == kBlock ? 0xffffU : (1U << plain) - 1;
        anyWord = anyWord || (passed & ~blanks) != 0;
        if (plain < kBlock) {
            return at + plain;
        }
    }
#endif
    for (std::uint64_t bytes = 0; end - at >= static_cast<std::ptrdiff_t>(sizeof bytes); at += sizeof bytes) {
        std::memcpy(&bytes, at, sizeof bytes);
        const std::uint64_t look = NeedALook(bytes);
        if (look != 0) {
            const int plain = byte_words::FirstMarkedByte(look);
            anyWord = anyWord || ((bytes ^ (kOnes * ' ')) & FirstBytes(plain)) != 0;
            return at + plain;
        }
        anyWord = anyWord || bytes != kOnes * ' ';
    }
    return at;
}

// A reference that the parse resolves: one of the five named ones, or the number of a printable ASCII character.
struct Reference {
    std::size_t length = 0;  // none
    char character = 0;
};

constexpr std::array<std::pair<std::string_view, char>, 5> kNamedReferences = {
    {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};

Reference NumberedReferenceAt(std::string_view rest) {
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

Reference ReferenceAt(std::string_view text, std::size_t at) {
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
std::string_view WrittenReference(char c, bool inAttribute) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return inAttribute ? "&quot;" : "";
        default: return "";
    }
}

// Reads the markup token by token. The loops over bytes keep their place in a local, so that what they store in a
// token never makes them read it again.
class Scanner {
public:
    explicit Scanner(std::string_view markup)
        : m_markup(markup), m_at(markup.data()), m_end(markup.data() + markup.size()) {}

    bool AtEnd() const { return m_at == m_end; }

    // Goes on at `offset`, which lies ahead.
    void SkipTo(std::size_t offset) { m_at = m_markup.data() + offset; }

    // False where the markup is not in the form read here. An end tag is read only as the end of `open`, the element
    // that is open: any other would not be well-formed.
    bool Next(Token& token, std::string_view open) {
        const std::size_t begin = Offset();
        token = {.begin = begin, .end = begin, .kind = *m_at == '<' ? Kind::Start : Kind::Characters};
        const bool read = token.kind == Kind::Characters ? ScanCharacters(token) : ScanTag(token, open);
        token.end = Offset();
        return read;
    }

private:
    std::size_t Offset() const { return static_cast<std::size_t>(m_at - m_markup.data()); }

    bool ScanReference(Token& token, bool inAttribute) {
        const std::size_t at = Offset();
        const Reference reference = ReferenceAt(m_markup, at);
        if (reference.length == 0) {
            return false;
        }
        token.rewritten = token.rewritten ||
                          WrittenReference(reference.character, inAttribute) != m_markup.substr(at, reference.length);
        m_at += reference.length;
        return true;
    }

    bool ScanCharacters(Token& token) {
        bool anyWord = false;
        bool breaksLine = false;
        const char* at = m_at;
        while ((at = PassPlainCharacters(at, m_end, anyWord)) != m_end) {
            const char c = *at;
            if (c == '<') {
                break;
            }
            if (c == '&') {
                m_at = at;
                if (!ScanReference(token, false)) {
                    return false;
                }
                at = m_at;
                anyWord = true;
                continue;
            }
            if (c == '>' || (static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\n')) {
                m_at = at;
                return false;
            }
            anyWord = anyWord || !IsBlank(c);
            breaksLine = breaksLine || c == '\n';
            ++at;
        }
        m_at = at;
        token.blank = !anyWord;
        token.breaksLine = breaksLine;
        return true;
    }

    bool ScanName(std::string_view& name) {
        const char* const begin = m_at;
        if (begin == m_end || !IsNameStart(*begin)) {
            return false;
        }
        const char* at = begin + 1;
        while (at != m_end && IsNameCharacter(*at)) {
            ++at;
        }
        m_at = at;
        name = {begin, static_cast<std::size_t>(at - begin)};
        return true;
    }

    bool Skip(char c) {
        if (m_at != m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool ScanAttributeValue(Token& token) {
        while (m_at != m_end && *m_at != '"') {
            const char c = *m_at;
            if (c == '&') {
                if (!ScanReference(token, true)) {
                    return false;
                }
                continue;
            }
            if (c == '<' || c == '>' || static_cast<unsigned char>(c) < ' ') {
                return false;
            }
            ++m_at;
        }
        return Skip('"');
    }

    // A name ends where a character that cannot be in one follows, so `open` followed by `>` is all of the name.
    bool ScanEndTag(Token& token, std::string_view open) {
        token.kind = Kind::End;
        token.name = open;
        if (open.empty() || static_cast<std::size_t>(m_end - m_at) < open.size() ||
            std::memcmp(m_at, open.data(), open.size()) != 0) {
            return false;
        }
        m_at += open.size();
        return Skip('>');
    }

    bool ScanTag(Token& token, std::string_view open) {
        ++m_at;
        if (Skip('/')) {
            return ScanEndTag(token, open);
        }
        if (!ScanName(token.name)) {
            return false;
        }
        std::string_view attributeName;
        while (Skip(' ')) {
            if (!ScanName(attributeName) || !Skip('=') || !Skip('"') || !ScanAttributeValue(token)) {
                return false;
            }
        }
        if (Skip('/')) {
            token.kind = Kind::Empty;
        }
        return Skip('>');
    }

    std::string_view m_markup;
    const char* m_at;
    const char* m_end;
};

// A token beside characters, as far as white space alone is concerned: its kind, and the name of a tag.
struct Neighbour {
    Kind kind = Kind::Characters;
    std::string_view name;

    static Neighbour Of(const Token& token) { return {token.kind, token.name}; }

    bool IsSpan() const { return kind != Kind::Characters && name == "span"; }
};

// Whether the parse drops white space alone as indentation (as the reader's DropIndentation does). Characters never
// follow characters, so the tokens beside them are tags: of the parent, or of a sibling.
bool IsIndentation(const Neighbour& previous, bool breaksLine, const Neighbour& next, bool inSpan) {
    const bool hasPrevious = previous.kind == Kind::End || previous.kind == Kind::Empty;
    const bool hasNext = next.kind == Kind::Start || next.kind == Kind::Empty;
    const bool isAlone = !hasPrevious && !hasNext;
    if (breaksLine) {
        return !inSpan || !isAlone;
    }
    return !isAlone && !inSpan && !(hasPrevious && previous.IsSpan() && hasNext && next.IsSpan());
}

// An element whose end has not come yet.
struct Open {
    std::string_view name;
    std::size_t kept = 0;  // the index of its start among the kept tokens
    Content content;
    bool empty = true;
};

// The open elements, the top first, in room that is kept from one markup to the next and only grows: markup opens
// and closes elements all the time.
class OpenElements {
public:
    explicit OpenElements(std::vector<Open>& room) : m_room(room) {
        if (m_room.empty()) {
            m_room.resize(16);
        }
        m_room.front() = {};  // the top, whose end tag is not in the markup
    }

    std::size_t size() const { return m_size; }
    Open& front() { return m_room.front(); }
    Open& back() { return m_room[m_size - 1]; }
    const Open& back() const { return m_room[m_size - 1]; }

    void push_back(const Open& open) {
        if (m_size == m_room.size()) {
            m_room.resize(2 * m_size);
        }
        m_room[m_size++] = open;
    }

    void pop_back() { --m_size; }

private:
    std::vector<Open>& m_room;
    std::size_t m_size = 1;
};

// Pairs each start with its end and tells what its content holds, as the tokens come; refuses white space that the
// parse would drop, and elements that lie `maxLevels` or more below the top. Keeps the tokens that the builder
// needs: when `takeTextsWhole`, the content of a text of the writer's (`DetailTxt`, `OutlTxt`) is left out, as
// the builder takes it whole.
class Matcher {
public:
    Matcher(std::string_view topName, int maxLevels, bool takeTextsWhole, std::vector<Token>& kept,
            std::vector<Open>& openRoom)
        : m_topName(topName),
          m_maxLevels(maxLevels),
          m_takeTextsWhole(takeTextsWhole),
          m_kept(kept),
          m_open(openRoom) {}

    // The element whose end tag may come next: the top has none in the markup.
    std::string_view OpenName() const { return m_open.back().name; }

    bool Take(const Token& token) {
        if (m_blank && !CheckBlank(Neighbour::Of(token))) {
            return false;
        }
        const bool taken = Match(token);
        m_previous = Neighbour::Of(token);
        return taken;
    }

    // Whether the start just taken opens a text that is taken whole.
    bool OpensWholeText() const { return m_wholeLevel != 0 && m_wholeLevel == m_open.size(); }

    // Whether the elements of the text just opened lie within the levels allowed, `levels` below it.
    bool Fits(int levels) const { return levels == 0 || std::cmp_less_equal(m_open.size() + levels - 1, m_maxLevels); }

    // Takes the content of the text just opened, not empty, as its maker wrote it: as the writer writes it, so that
    // the content keeps what a start has.
    void TakeWrittenContent() { m_open.back().empty = false; }

    // What the top holds.
    std::optional<Content> Finish() {
        if ((m_blank && !CheckBlank(Neighbour())) || m_open.size() != 1) {
            return std::nullopt;
        }
        return m_open.front().content;
    }

private:
    struct Blank {
        Neighbour previous;
        bool breaksLine;
        bool inSpan;
    };

    bool IsTakenWhole() const { return m_wholeLevel != 0; }

    void Keep(const Token& token) {
        if (!IsTakenWhole()) {
            m_kept.push_back(token);
        }
    }

    // White space alone is decided by the token after it.
    bool CheckBlank(const Neighbour& next) {
        const bool indentation = IsIndentation(m_blank->previous, m_blank->breaksLine, next, m_blank->inSpan);
        m_blank.reset();
        return !indentation;
    }

    bool Match(const Token& token) {
        if (token.kind == Kind::End) {
            return Close(token);
        }
        Open& parent = m_open.back();
        parent.empty = false;
        parent.content.asWritten = parent.content.asWritten && !token.rewritten;
        const std::string_view parentName = m_open.size() == 1 ? m_topName : parent.name;
        if (token.kind == Kind::Characters) {
            if (token.blank) {
                m_blank = Blank{m_previous, token.breaksLine, parentName == "span"};
            } else if (HoldsNoCharacters(parentName)) {
                parent.content.mayBeRun = false;  // against the schema: to be mended in the nodes
            }
            parent.content.holdsText = true;
            Keep(token);
            return true;
        }
        if (parentName == "span") {
            parent.content.mayBeRun = false;
        }
        if (std::cmp_greater(m_open.size(), m_maxLevels)) {
            return false;
        }
        const bool isTextElement = IsTextElementName(token.name);
        parent.content.holdsText = parent.content.holdsText || isTextElement;
        parent.content.mayBeRun = parent.content.mayBeRun && (isTextElement || MayStandInRun(token.name));
        Keep(token);
        if (token.kind == Kind::Start) {
            const bool whole = m_takeTextsWhole && !IsTakenWhole() && IsTextName(token.name);
            m_open.push_back({token.name, m_kept.size() - 1, {}});
            if (whole) {
                m_kept.back().takenWhole = true;
                m_wholeLevel = m_open.size();
            }
        }
        return true;
    }

    // The scanner reads an end tag only as that of the open element.
    bool Close(const Token& token) {
        const Open closed = m_open.back();
        m_open.pop_back();
        if (m_wholeLevel == m_open.size() + 1) {
            m_wholeLevel = 0;
        }
        if (!IsTakenWhole()) {
            Token& start = m_kept[closed.kept];
            start.match = m_kept.size();
            start.content = closed.content;
            start.empty = closed.empty;
            m_kept.push_back(token);
        }
        Content& parent = m_open.back().content;
        parent.mayBeRun = parent.mayBeRun && closed.content.mayBeRun;
        // The writer closes an element without content in its start tag.
        parent.asWritten = parent.asWritten && closed.content.asWritten && !closed.empty;
        return true;
    }

    std::string_view m_topName;
    int m_maxLevels;
    bool m_takeTextsWhole;
    std::vector<Token>& m_kept;
    OpenElements m_open;
    std::size_t m_wholeLevel = 0;  // while a text is taken whole: the number of open elements, it among them
    Neighbour m_previous;
    std::optional<Blank> m_blank;
};

// What reading markup needs room for. Every text of an export is read, so the room is kept from one to the next.
struct ReadingRoom {
    std::vector<Token> tokens;      // of the markup
    std::vector<Token> textTokens;  // of a text that is read again for its nodes
    std::vector<Open> open;
};

// Where the end tag `</name>` (of a name not empty) first comes at or behind `from`; npos where it does not. Sixteen
// places are looked at at once for `</` and the name's first letter.
std::size_t FindEndTag(std::string_view markup, std::size_t from, std::string_view name) {
    const auto isEndTag = [&](std::size_t at) {
        const std::string_view tag = markup.substr(at + 2);
        return tag.size() > name.size() && tag.starts_with(name) && tag[name.size()] == '>';
    };
    std::size_t at = from;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = sizeof(__m128i);
    const auto bytesAt = [&](std::size_t offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(markup.data() + offset));
    };
    for (; at + kBlock + 2 <= markup.size(); at += kBlock) {
        const __m128i open = _mm_cmpeq_epi8(bytesAt(at), _mm_set1_epi8('<'));
        const __m128i slash = _mm_cmpeq_epi8(bytesAt(at + 1), _mm_set1_epi8('/'));
        const __m128i first = _mm_cmpeq_epi8(bytesAt(at + 2), _mm_set1_epi8(name.front()));
        for (auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(open, _mm_and_si128(slash, first))));
             found != 0; found &= found - 1) {
            if (const std::size_t candidate = at + std::countr_zero(found); isEndTag(candidate)) {
                return candidate;
            }
        }
    }
#endif
    for (; at + 2 <= markup.size(); ++at) {
        if (markup[at] == '<' && markup[at + 1] == '/' && isEndTag(at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// The texts whose content the maker of markup wrote in the writer's form: noted one by one, or all of them at once.
class WrittenPlaces {
public:
    WrittenPlaces(std::string_view markup, WrittenTexts places, AllTextsWritten all)
        : m_markup(markup), m_next(places.data()), m_end(places.data() + places.size()), m_all(all) {}

    // The content of the text whose start tag `start` is, where its maker wrote it so.
    std::optional<WrittenText> Of(const Token& start) {
        while (m_next != m_end && m_next->begin < start.end) {
            ++m_next;
        }
        if (m_next != m_end && m_next->begin == start.end && m_next->end > start.end &&
            m_next->end <= m_markup.size()) {
            return *m_next;
        }
        if (!m_all.IsKnown()) {
            return std::nullopt;
        }
        const std::size_t end = FindEndTag(m_markup, start.end, start.name);
        if (end == std::string_view::npos || end == start.end) {
            return std::nullopt;
        }
        return WrittenText{start.end, end, m_all.Levels()};
    }

private:
    std::string_view m_markup;
    const WrittenText* m_next;
    const WrittenText* m_end;
    AllTextsWritten m_all;
};

// The tokens of markup that the builder needs (in place of those in `tokens`), and what its top holds. The content
// of the texts that `written` knows is passed over; a text whose elements lie deeper than the levels allow is read
// as any other.
std::optional<Content> ReadTokens(std::string_view markup, std::string_view topName, int maxLevels, bool takeTextsWhole,
                                  std::vector<Token>& tokens, std::vector<Open>& openRoom, WrittenPlaces written) {
    tokens.clear();
    Scanner scanner(markup);
    Matcher matcher(topName, maxLevels, takeTextsWhole, tokens, openRoom);
    for (Token token{.begin = 0, .end = 0, .kind = Kind::Characters}; !scanner.AtEnd();) {
        if (!scanner.Next(token, matcher.OpenName()) || !matcher.Take(token)) {
            return std::nullopt;
        }
        if (token.kind != Kind::Start || !matcher.OpensWholeText()) {
            continue;
        }
        if (const std::optional<WrittenText> text = written.Of(token); text && matcher.Fits(text->levels)) {
            matcher.TakeWrittenContent();
            scanner.SkipTo(text->end);
        }
    }
    return matcher.Finish();
}

std::string Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const Reference reference = text[at] == '&' ? ReferenceAt(text, at) : Reference(); reference.length > 0) {
            plain += reference.character;
            at += reference.length - 1;
        } else {
            plain += text[at];
        }
    }
    return plain;
}

class Builder {
public:
    Builder(std::string_view markup, const std::vector<Token>& tokens, ReadingRoom& room)
        : m_markup(markup), m_tokens(tokens), m_room(room) {}

    // A top element of the element's own name fills it: its attributes take the place of those of that name.
    void Fill(pugi::xml_node element, const Token& top, std::size_t first, std::size_t last) {
        ForEachAttribute(top.Attributes(), [&](const std::string& name, const std::string& value) {
            element.remove_attribute(name.c_str());
            element.append_attribute(name.c_str()).set_value(value.c_str());
        });
        AppendContent(element, top.name, first, last, top.content);
    }

    // The content of `parent`: tokens from `first` up to `last`.
    void AppendContent(pugi::xml_node parent, std::string_view parentName, std::size_t first, std::size_t last,
                       const Content& content) {
        if (first == last) {
            return;
        }
        const bool isText = content.holdsText || IsTextName(parentName);
        if (isText && content.mayBeRun &&
            (IsTextName(parentName) ? TextKeepsOrder(parentName) : KeepsOrder(parentName))) {
            AppendRun(parent, first, last, content.asWritten);
            return;
        }
        m_builtTextNodes = m_builtTextNodes || isText;
        for (std::size_t index = first; index < last; index = Next(index)) {
            const Token& token = m_tokens[index];
            if (token.kind == Kind::Characters) {
                parent.append_child(pugi::node_pcdata).set_value(Unescaped(Bytes(token)).c_str());
                continue;
            }
            pugi::xml_node element = parent.append_child(std::string(token.name).c_str());
            AppendAttributes(element, token.Attributes());
            if (token.takenWhole) {
                AppendWholeContent(element, token, m_tokens[token.match]);
            } else if (token.kind == Kind::Start) {
                AppendContent(element, token.name, index + 1, token.match, token.content);
            }
        }
    }

private:
    // The writer keeps the order of the children of an element without a row, and of all below.
    static bool KeepsOrder(std::string_view name) {
        return !FindChildOrder(name, false) && !FindChildOrder(name, true);
    }

    // The same for a text of the writer's (`DetailTxt`, `OutlTxt`): the order table does not change.
    static bool TextKeepsOrder(std::string_view name) {
        static const bool detail = KeepsOrder("DetailTxt");
        static const bool outline = KeepsOrder("OutlTxt");
        return name == "DetailTxt" ? detail : outline;
    }

    // The content of a text, which was read without keeping its tokens: mostly a run of its bytes as they stand.
    void AppendWholeContent(pugi::xml_node element, const Token& start, const Token& end) {
        const std::string_view bytes = m_markup.substr(start.end, end.begin - start.end);
        if (bytes.empty()) {
            return;
        }
        if (start.content.mayBeRun && start.content.asWritten && TextKeepsOrder(start.name)) {
            element.append_child(pugi::node_pi).set_value(bytes.data(), bytes.size());
            return;
        }
        // Read once already, so the levels are known to be few enough.
        std::vector<Token>& tokens = m_room.textTokens;
        const std::optional<Content> content = ReadTokens(bytes, start.name, std::numeric_limits<int>::max(), false,
                                                          tokens, m_room.open, WrittenPlaces(bytes, {}, {}));
        Builder(bytes, tokens, m_room).AppendContent(element, start.name, 0, tokens.size(), *content);
        m_builtTextNodes = true;
    }

    std::string_view Bytes(const Token& token) const { return m_markup.substr(token.begin, token.end - token.begin); }

    std::size_t Next(std::size_t index) const {
        return (m_tokens[index].kind == Kind::Start ? m_tokens[index].match : index) + 1;
    }

    // Mostly the markup as it stands; else what the writer makes of it.
    void AppendRun(pugi::xml_node parent, std::size_t first, std::size_t last, bool asWritten) const {
        pugi::xml_node run = parent.append_child(pugi::node_pi);
        if (asWritten) {
            const std::size_t begin = m_tokens[first].begin;
            run.set_value(m_markup.data() + begin, m_tokens[last - 1].end - begin);
            return;
        }
        std::string written;
        written.reserve(m_tokens[last - 1].end - m_tokens[first].begin);
        for (std::size_t index = first; index < last; ++index) {
            const Token& token = m_tokens[index];
            if (token.empty) {
                AppendWritten(Bytes(token).substr(0, token.end - token.begin - 1), token.kind, written);
                written += "/>";
                ++index;  // its end
            } else {
                AppendWritten(Bytes(token), token.kind, written);
            }
        }
        run.set_value(written.data(), written.size());
    }

    // Each reference as the writer writes its character.
    static void AppendWritten(std::string_view bytes, Kind kind, std::string& written) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (const Reference reference = bytes[at] == '&' ? ReferenceAt(bytes, at) : Reference();
                reference.length > 0) {
                const std::string_view asWritten = WrittenReference(reference.character, kind != Kind::Characters);
                written += asWritten.empty() ? std::string_view(&reference.character, 1) : asWritten;
                at += reference.length - 1;
            } else {
                written += bytes[at];
            }
        }
    }

    // ` name="value"` each; the value holds no quote of its own.
    template <typename Take>
    static void ForEachAttribute(std::string_view attributes, const Take& take) {
        while (!attributes.empty()) {
            const std::size_t equals = attributes.find('=');
            const std::size_t close = attributes.find('"', equals + 2);
            take(std::string(attributes.substr(1, equals - 1)),
                 Unescaped(attributes.substr(equals + 2, close - equals - 2)));
            attributes.remove_prefix(close + 1);
        }
    }

    static void AppendAttributes(pugi::xml_node element, std::string_view attributes) {
        ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
            element.append_attribute(name.c_str()).set_value(value.c_str());
        });
    }

    std::string_view m_markup;
    const std::vector<Token>& m_tokens;
    ReadingRoom& m_room;

public:
    // Whether the content of a text became nodes rather than a run.
    bool BuiltTextNodes() const { return m_builtTextNodes; }

private:
    bool m_builtTextNodes = false;
};

void CollectRuns(pugi::xml_node node, std::vector<pugi::xml_node>& runs) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsKeptText(child)) {
            runs.push_back(child);
        } else {
            CollectRuns(child, runs);
        }
    }
}

}  // namespace

bool IsKeptText(pugi::xml_node node) {
    return node.type() == pugi::node_pi && *node.name() == '\0';
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && IsNameStart(name.front()) && std::ranges::all_of(name, IsNameCharacter);
}

bool AppendInWrittenForm(std::string_view markup, pugi::xml_node into, int maxLevels, WrittenTexts written,
                         AllTextsWritten all, bool* textNodes) {
    const std::string_view name = into.name();
    thread_local ReadingRoom room;
    const std::vector<Token>& tokens = room.tokens;
    const std::optional<Content> top =
        ReadTokens(markup, name, maxLevels, true, room.tokens, room.open, WrittenPlaces(markup, written, all));
    if (!top) {
        return false;
    }
    Builder builder(markup, tokens, room);
    const auto fills = [&](const Token& token) { return token.kind != Kind::Characters && token.name == name; };
    const auto built = [&] {
        if (textNodes) {
            *textNodes = builder.BuiltTextNodes();
        }
        return true;
    };
    if (std::ranges::none_of(tokens, fills)) {
        builder.AppendContent(into, name, 0, tokens.size(), *top);
        return built();
    }
    // Of the elements of its own name, only one that is all the markup is filled in here.
    const Token& first = tokens.front();
    const std::size_t last = first.kind == Kind::Start ? first.match : 0;
    if (!fills(first) || last + 1 != tokens.size()) {
        return false;
    }
    builder.Fill(into, first, 1, std::max<std::size_t>(last, 1));
    return built();
}

void UnfoldKeptText(pugi::xml_node top) {
    std::vector<pugi::xml_node> runs;
    CollectRuns(top, runs);
    for (const pugi::xml_node run : runs) {
        pugi::xml_document fragment;
        const pugi::xml_node parsed = fragment.append_child("text");
        ParseXmlFragment(run.value(), parsed, kGaebMaxDepth);
        for (const pugi::xml_node child : parsed.children()) {
            run.parent().insert_copy_before(child, run);
        }
        run.parent().remove_child(run);
    }
}

}  // namespace gaeb
