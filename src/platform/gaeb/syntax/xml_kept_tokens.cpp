// Reads kept markup token by token, pairs each start with its end and tells what the content of each holds.
#include "platform/gaeb/syntax/xml_kept_tokens.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/gaeb/syntax/byte_words.h"
#include "platform/gaeb/syntax/xml_kept_text.h"
#include "platform/os/trim.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gaeb::kept {
namespace {

// Markup is read here when it holds nothing but start tags `<name a="v">`, tags of empty elements `<name a="v"/>`,
// end tags `</name>` and characters between them. Names are plain (no prefix), attributes stand one blank apart in
// double quotes, and the only references are the five named ones and the numbers of printable ASCII characters.
// Characters hold no carriage return (the parse would end the line differently) and no other control character but tab
// and line feed. Everything else is left to the parse.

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

// Whether the schema lets the element carry each attribute of its tag.
bool TakesAttributes(const Token& token) {
    for (std::string_view rest = token.Attributes(); !rest.empty();) {
        const std::size_t equals = rest.find('=');
        const std::size_t open = rest.find_first_of("\"'", equals);
        const std::size_t close = open == rest.npos ? rest.npos : rest.find(rest[open], open + 1);
        if (close == rest.npos) {
            return true;  // the tag's own reading finds its fault
        }
        if (!TakesAttribute(token.name, Trimmed(rest.substr(0, equals), " \t\r\n"),
                            rest.substr(open + 1, close - open - 1))) {
            return false;
        }
        rest.remove_prefix(close + 1);
    }
    return true;
}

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
        parent.content.mayBeRun = parent.content.mayBeRun && (isTextElement || MayStandInRun(token.name)) &&
                                  FitsIn(parentName, token.name) && TakesAttributes(token);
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

}  // namespace

// The tokens of markup that the builder needs (in place of those in `tokens`), and what its top holds. The content
// of the texts that `written` knows is passed over; a text whose elements lie deeper than the levels allow is read
// as any other.
std::optional<Content> ReadTokens(std::string_view markup, std::string_view topName, int maxLevels, bool takeTextsWhole,
                                  std::vector<Token>& tokens, std::vector<Open>& openRoom, WrittenTexts places,
                                  AllTextsWritten all) {
    WrittenPlaces written(markup, places, all);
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

}  // namespace gaeb::kept

namespace gaeb {

bool IsPlainName(std::string_view name) {
    return !name.empty() && kept::IsNameStart(name.front()) && std::ranges::all_of(name, kept::IsNameCharacter);
}

}  // namespace gaeb
