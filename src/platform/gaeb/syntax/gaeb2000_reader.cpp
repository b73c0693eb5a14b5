#include "platform/gaeb/syntax/gaeb2000_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include <fmt/format.h>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/os/code_page.h"
#include "platform/os/mapped_memory.h"
#include "platform/os/trim.h"

namespace gaeb {
namespace {

constexpr std::string_view kValueEnd = "[end]";
constexpr std::size_t kMaxStrayMessages = 100;

// The string's searches for one of several characters call the C library once for every character they pass.
template <typename Predicate>
std::size_t FindIf(std::string_view text, std::size_t from, Predicate matches) {
    for (; from < text.size(); ++from) {
        if (matches(text[from])) {
            return from;
        }
    }
    return text.npos;
}

constexpr auto IsBlank = [](char c) { return c == ' ' || c == '\t'; };

// StartsWithNoCase for the few words that every token is tested for, without a call for each test.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (AnsiLower(text[at]) != AnsiLower(word[at])) {
            return false;
        }
    }
    return true;
}

bool IsWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithWord(text, word);
}

// Names are ASCII but for a few, and short: a plain loop tells it faster than a call.
bool IsAsciiName(std::string_view name) {
    return std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name as the tree holds it, in Windows-1252; only a name that is not ASCII needs converting.
std::string_view TreeName(std::string_view name, std::string& converted) {
    if (IsAsciiName(name)) {
        return name;
    }
    converted = Utf8ToAnsi(name);
    return converted;
}

constexpr auto IsWhiteSpace = [](char c) { return IsBlank(c) || c == '\r' || c == '\n'; };

// The characters that end a name, told by one load each: taken as a name, a damaged "[end[Position]" would swallow
// the start of the next position as its value.
constexpr auto kEndsName = [] {
    std::array<bool, 256> ends{};
    ends['['] = ends[']'] = ends['\n'] = true;
    return ends;
}();

// Whether the bracket at `at` begins "[end]", in any case. Only 'E' and 'e' give 'e' with the case bit set, and so on.
bool IsValueEndAt(std::string_view text, std::size_t at) {
    return text.size() - at >= kValueEnd.size() && (text[at + 1] | 0x20) == 'e' && (text[at + 2] | 0x20) == 'n' &&
           (text[at + 3] | 0x20) == 'd' && text[at + 4] == ']';
}

struct Token {
    enum class Kind { Begin, End, Value, UnclosedValue, Stray, EndOfText };

    Kind kind;
    std::size_t offset;
    std::string_view name;
    std::string_view text;
    std::string_view indentation;  // of a value that starts its line
    bool cut = false;              // a value without its [end], which ends before a line with a key or block
    bool mayHoldLineFeed = true;   // false where the tokenizer saw that the text holds none
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    Token Next() {
        SkipSpaceAndComments();
        const std::size_t start = m_at;
        if (m_at == m_text.size()) {
            return {Token::Kind::EndOfText, start};
        }
        // Every token but a stray one starts with one of these.
        if (m_text[m_at] == '[') {
            if (const auto name = TakeName(); name && !IsWord(*name, "end")) {
                return TakeValue(start, *name);
            }
        } else if (m_text[m_at] == '#') {
            const bool begins = Take("#begin");
            if (begins || Take("#end")) {
                if (const auto name = TakeName()) {
                    SkipBlockRemark();
                    return {begins ? Token::Kind::Begin : Token::Kind::End, start, *name};
                }
            }
        }
        SkipLine();
        return {Token::Kind::Stray, start};
    }

private:
    // Each word begins with a character that has no case.
    bool IsAt(std::string_view word) const {
        return m_at < m_text.size() && m_text[m_at] == word[0] &&
               StartsWithWord(m_text.substr(m_at + 1), word.substr(1));
    }

    bool Take(std::string_view word) {
        const bool found = IsAt(word);
        m_at += found ? word.size() : 0;
        return found;
    }

    template <typename Predicate>
    void Skip(Predicate skipped) {
        m_at = std::min(FindIf(m_text, m_at, std::not_fn(skipped)), m_text.size());
    }

    void SkipLine() { m_at = std::min(m_text.find('\n', m_at), m_text.size()); }

    void SkipSpaceAndComments() {
        for (Skip(IsWhiteSpace); IsAt("##"); Skip(IsWhiteSpace)) {
            SkipLine();
        }
    }

    // Some writers put a remark or a checksum behind the bracket.
    void SkipBlockRemark() {
        Skip(IsBlank);
        if (!IsAt("[") && !IsAt("#begin") && !IsAt("#end")) {
            SkipLine();
        }
    }

    std::optional<std::string_view> TakeName() {
        Skip(IsBlank);
        if (!Take("[")) {
            return std::nullopt;
        }
        const auto close = FindIf(m_text, m_at, [](char c) { return kEndsName[static_cast<unsigned char>(c)]; });
        if (close == m_text.npos || m_text[close] != ']') {
            return std::nullopt;
        }
        std::string_view name = m_text.substr(m_at, close - m_at);
        while (!name.empty() && IsWhiteSpace(name.front())) {
            name.remove_prefix(1);
        }
        while (!name.empty() && IsWhiteSpace(name.back())) {
            name.remove_suffix(1);
        }
        m_at = close + 1;
        return name.empty() ? std::nullopt : std::optional(name);
    }

    std::size_t FindValueEnd() const {
        auto bracket = m_text.find('[', m_at);
        while (bracket != m_text.npos && !IsValueEndAt(m_text, bracket)) {
            bracket = m_text.find('[', bracket + 1);
        }
        return bracket;
    }

    // Whether the line that starts here and ends at `lineEnd` holds a whole value of its own, or begins or ends a
    // block.
    bool IsKeyLine(std::size_t at, std::size_t lineEnd) const {
        const std::string_view line = m_text.substr(at, lineEnd - at);
        if (line.starts_with('#') && (StartsWithNoCase(line, "#begin[") || StartsWithNoCase(line, "#end["))) {
            return true;
        }
        if (!line.starts_with('[') || line.size() <= 1 || std::isalpha(static_cast<unsigned char>(line[1])) == 0) {
            return false;
        }
        const std::size_t close = FindIf(line, 1, [](char c) { return !IsAsciiAlpha(c) && !IsDigit(c) && c != '_'; });
        return close != line.npos && line[close] == ']' && !IsWord(line.substr(0, close + 1), kValueEnd) &&
               FindNoCase(line, kValueEnd) != line.npos;
    }

    // The start of the first line before `end` that begins with a key or block; npos when none does. `lineEnd` is
    // the first line feed from here on.
    std::size_t FindKeyLine(std::size_t lineEnd, std::size_t end) const {
        while (lineEnd < end) {
            const std::size_t at = std::min(FindIf(m_text, lineEnd + 1, std::not_fn(IsBlank)), m_text.size());
            const std::size_t nextEnd = m_text.find('\n', lineEnd + 1);
            if (at < end && IsKeyLine(at, nextEnd)) {
                return at;
            }
            lineEnd = nextEnd;
        }
        return m_text.npos;
    }

    Token TakeValue(std::size_t start, std::string_view name) {
        const auto end = FindValueEnd();
        const std::size_t firstFeed = m_text.find('\n', m_at);
        if (const std::size_t keyLine = FindKeyLine(firstFeed, std::min(end, m_text.size())); keyLine != m_text.npos) {
            const std::string_view text = WithoutTrailing(m_text.substr(m_at, keyLine - m_at), kWhiteSpace);
            m_at = keyLine;
            return {Token::Kind::Value, start, name, text, IndentationBefore(start), true};
        }
        if (end == m_text.npos) {
            m_at = m_text.size();
            return {Token::Kind::UnclosedValue, start, name};
        }
        const std::string_view text = m_text.substr(m_at, end - m_at);
        m_at = end + kValueEnd.size();
        return {Token::Kind::Value, start, name, text, IndentationBefore(start), false, firstFeed < end};
    }

    std::string_view IndentationBefore(std::size_t offset) const {
        std::size_t start = offset;  // of the blanks before the offset
        while (start > 0 && IsBlank(m_text[start - 1])) {
            --start;
        }
        return start > 0 && m_text[start - 1] == '\n' ? m_text.substr(start, offset - start) : std::string_view();
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// A line ends in CR LF, LF or a CR alone; the end of the text is no line end.
struct LineEnd {
    std::size_t at;
    std::size_t size;
};

LineEnd FindLineEnd(std::string_view text, std::size_t from = 0) {
    const std::size_t feed = text.find('\n', from);
    const std::size_t carriageReturn = text.substr(0, feed).find('\r', from);
    const std::size_t at = carriageReturn == text.npos ? feed : carriageReturn;
    if (at == text.npos) {
        return {at, 0};
    }
    return {at, text.substr(at, 2) == "\r\n" ? 2U : 1U};
}

bool AllLinesAreIndented(std::string_view text, std::string_view indentation) {
    for (LineEnd end = FindLineEnd(text); end.at != text.npos; end = FindLineEnd(text, end.at + end.size)) {
        const std::string_view rest = text.substr(end.at + end.size);
        if (!rest.empty() && rest[0] != '\r' && rest[0] != '\n' && !rest.starts_with(indentation)) {
            return false;
        }
    }
    return true;
}

// Writers that indent a key indent the further lines of its value alike; those blanks are no part of the text.
void JoinLines(std::string_view text, std::string_view indentation, std::string& joined) {
    if (!indentation.empty() && !AllLinesAreIndented(text, indentation)) {
        indentation = {};
    }
    joined.clear();
    for (LineEnd end = FindLineEnd(text); end.at != text.npos; end = FindLineEnd(text)) {
        joined.append(text.substr(0, end.at)).push_back('\n');
        text.remove_prefix(end.at + end.size);
        text.remove_prefix(text.starts_with(indentation) ? indentation.size() : 0);
    }
    joined.append(text);
}

std::string_view DeclaredCharacterSet(std::string_view bytes) {
    Tokenizer tokens(bytes);
    for (Token token = tokens.Next(); token.kind != Token::Kind::EndOfText; token = tokens.Next()) {
        if (token.kind == Token::Kind::Value && EqualsNoCase(token.name, "Zeichensatz")) {
            return Trimmed(token.text, kWhiteSpace);
        }
        if (token.kind == Token::Kind::End && EqualsNoCase(token.name, "GAEBInfo")) {
            break;
        }
    }
    return {};
}

// Bytes that are no longer read: a batch run keeps the room of what its heap freed, which would stay resident beside
// the text and the tree until later allocations fill it.
void GiveBack(const std::string& bytes) {
    const char* givenBackTo = nullptr;
    os::GiveBackWalkedPages(bytes.data(), bytes.data() + bytes.size(), givenBackTo);
}

std::string Decode(std::string bytes) {
    if (DecodeMarkedUnicode(bytes)) {
        return bytes;
    }
    const std::string_view characterSet = DeclaredCharacterSet(bytes);
    // Programs spell UTF-8 with and without its hyphen.
    if (EqualsNoCase(characterSet, "UNICODE") || EqualsNoCase(characterSet, "UTF-8") ||
        EqualsNoCase(characterSet, "UTF8")) {
        RepairUtf8(bytes);
        return bytes;
    }
    if (EqualsNoCase(characterSet, "OEM")) {
        std::string ansi = OemToAnsi(bytes);
        GiveBack(bytes);
        bytes = std::move(ansi);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);  // room for the umlauts
    AppendAnsiAsUtf8(text, bytes);
    GiveBack(bytes);
    return text;
}

// Programs of the DOS days end a file with Ctrl-Z.
std::string_view WithoutEndOfFileMarks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t\r\n\x1A");
    return text.substr(0, last == text.npos ? 0 : last + 1);
}

// Lines and columns of offsets that are asked for in the order of the text, so that the text needs no index of its
// lines. A line ends at a line feed. Most values lie on a line of their own, so the feed that ends the line of one
// value is kept for the next rather than searched again.
class PlaceCounter {
public:
    explicit PlaceCounter(std::string_view text) : m_text(text), m_nextFeed(text.find('\n')) {}

    GaebPlace PlaceOf(std::size_t offset) {
        if (offset < m_at) {
            *this = PlaceCounter(m_text);
        }
        for (; m_nextFeed < offset; m_nextFeed = m_text.find('\n', m_lineStart)) {
            ++m_line;
            m_lineStart = m_nextFeed + 1;
        }
        m_at = offset;
        return {.line = m_line, .column = static_cast<int>(offset - m_lineStart + 1)};
    }

    // Where the counter goes on reading: the start of the line of the last offset asked for.
    std::size_t LineStart() const { return m_lineStart; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_lineStart = 0;
    std::size_t m_nextFeed;  // the first line feed from the start of the current line on
    int m_line = 1;
};

class Reader {
public:
    Reader(std::string_view text, GaebTree& tree)
        : m_text(text),
          m_tokens(WithoutEndOfFileMarks(text)),
          m_places(text),
          m_tree(tree),
          m_block(tree.document),
          m_givenBackTo(text.data()) {}

    bool Read() {
        const Token first = m_tokens.Next();
        if (first.kind != Token::Kind::Begin || !EqualsNoCase(first.name, "GAEB")) {
            return Fail(first, "Die Datei beginnt nicht mit #begin[GAEB]!");
        }
        bool ok = OpenBlock(first);
        while (ok && m_depth > 0) {
            ok = Take(m_tokens.Next());
            GiveBackWalked();
        }
        return ok && TakeTrailer();
    }

private:
    // The tree holds copies of what it was given, so the text before the place counter's line, which no token looks
    // back to, is read no more. A look back from a token ends at the token before it, and the counter has been
    // asked for a place at or behind that one's line.
    void GiveBackWalked() {
        const char* const walked = m_text.data() + m_places.LineStart();
        if (walked - m_givenBackTo >= static_cast<std::ptrdiff_t>(os::kGivenBackPiece)) {
            os::GiveBackWalkedPages(m_text.data(), walked, m_givenBackTo);
        }
    }

    // A second document behind the end would be lost without a word. Anything else there holds no position.
    bool TakeTrailer() {
        for (Token token = m_tokens.Next(); token.kind != Token::Kind::EndOfText; token = m_tokens.Next()) {
            const bool hidesABlock =
                token.kind == Token::Kind::UnclosedValue || token.cut ||
                (token.kind == Token::Kind::Value && FindNoCase(token.text, "#begin") != token.text.npos);
            if (token.kind == Token::Kind::Begin || hidesABlock) {
                return Fail(token, "Hinter #end[GAEB] folgen weitere Daten!");
            }
            ReportStray(token);
        }
        return true;
    }

    bool Take(const Token& token) {
        switch (token.kind) {
            case Token::Kind::Begin: return OpenBlock(token);
            case Token::Kind::End: return CloseBlock(token);
            case Token::Kind::Value: return AddValue(token);
            case Token::Kind::UnclosedValue: return FailUnclosed(token);
            case Token::Kind::Stray: ReportStray(token); return true;
            case Token::Kind::EndOfText: return m_depth == 1 && m_lastBlock ? TakeMissingEnd() : FailCut(token);
        }
        return FailCut(token);
    }

    // Some writers leave #end[GAEB] out. Their files are read when every block before it is closed, and refused when
    // they break off inside one.
    bool TakeMissingEnd() {
        m_tree.AddMessage(
            GaebMessageNumber::NoDocumentEnd, m_lastBlock->place,
            fmt::format("Es fehlt die Zeile #end[GAEB] (Abschluss der GAEB-Datei). Die Datei endet mit #end[{}].",
                        m_lastBlock->name));
        m_depth = 0;
        return true;
    }

    bool FailCut(const Token& token) {
        return Fail(token, fmt::format("Die Datei endet vor #end[{}]!", m_block.name()));
    }

    bool OpenBlock(const Token& token) {
        if (++m_depth >= kGaebMaxDepth) {
            return Fail(token, "Die Elemente sind zu tief verschachtelt!");
        }
        m_block = AddElement(token);
        m_tree.valuePlaces.Add(m_block.internal_object(), m_places.PlaceOf(token.offset));
        return true;
    }

    bool CloseBlock(const Token& token) {
        std::string converted;
        const std::string_view name = TreeName(token.name, converted);
        if (!IsWord(name, m_block.name())) {
            return Fail(token, fmt::format("#end[{}] steht an der Stelle von #end[{}]!", name, m_block.name()));
        }
        if (--m_depth == 1) {
            m_lastBlock = {m_places.PlaceOf(token.offset), m_block.name()};
        }
        m_block = m_block.parent();
        return true;
    }

    bool AddValue(const Token& token) {
        std::string_view text = token.text;
        // Most files end their lines in CR LF.
        const bool multiLine = text.find('\r') != text.npos || (token.mayHoldLineFeed && text.find('\n') != text.npos);
        // A value that lacks its [end] runs on to that of a later one, and would swallow whole positions.
        if ((multiLine || token.cut) && text.find('#') != text.npos &&
            FindNoCase(text, fmt::format("#end[{}]", m_block.name())) != text.npos) {
            return FailUnclosed(token);
        }
        if (multiLine) {
            JoinLines(text, token.indentation, m_joined);
            text = m_joined;
        }
        if (token.cut) {
            m_tree.AddMessage(
                GaebMessageNumber::ValueWithoutEnd, m_places.PlaceOf(token.offset),
                fmt::format("Zum Wert [{}] fehlt [end]; er endet vor der nächsten Zeile mit einem Wert!"_ansi,
                            Utf8ToAnsi(token.name)));
        }
        const bool holdsNul = text.find('\0') != text.npos;
        if (holdsNul) {
            m_tree.AddMessage(GaebMessageNumber::NulInValue, m_places.PlaceOf(token.offset),
                              fmt::format("Der Wert [{}] enthält NUL-Zeichen; sie werden als Leerzeichen gelesen!"_ansi,
                                          Utf8ToAnsi(token.name)));
        }
        pugi::xml_node value = AddElement(token);
        pugi::xml_node characters = value.append_child(pugi::node_pcdata);
        if (holdsNul) {
            SetCharacters(characters, text);
        } else if (!text.empty()) {
            characters.set_value(text.data(), text.size());
        }
        m_tree.valuePlaces.Add(value.internal_object(), m_places.PlaceOf(token.offset));
        return true;
    }

    // Names are ASCII but for a few, and those need no conversion.
    pugi::xml_node AddElement(const Token& token) {
        std::array<char, 64> name;
        if (token.name.size() < name.size() && IsAsciiName(token.name)) {
            name[token.name.copy(name.data(), token.name.size())] = '\0';
            return m_block.append_child(name.data());
        }
        return m_block.append_child(Utf8ToAnsi(token.name).c_str());
    }

    void ReportStray(const Token& token) {
        if (m_tree.messages.size() < kMaxStrayMessages) {
            m_tree.AddMessage(GaebMessageNumber::StrayText, m_places.PlaceOf(token.offset),
                              "Der Text gehört zu keinem Element und wird übergangen!"_ansi);
        }
    }

    bool FailUnclosed(const Token& token) {
        return Fail(token, fmt::format("Zum Wert [{}] fehlt [end]!", Utf8ToAnsi(token.name)));
    }

    bool Fail(const Token& token, std::string_view text) {
        m_tree.AddMessage(GaebMessageNumber::CannotRead, m_places.PlaceOf(token.offset), text);
        return false;
    }

    std::string_view m_text;
    Tokenizer m_tokens;
    PlaceCounter m_places;
    GaebTree& m_tree;
    pugi::xml_node m_block;
    int m_depth = 0;
    std::string m_joined;
    struct ClosedBlock {
        GaebPlace place;  // taken as it closes, as the text before the end may have gone back by the end
        std::string name;
    };
    std::optional<ClosedBlock> m_lastBlock;  // the last block that was closed directly inside the document
    const char* m_givenBackTo;               // of the text
};

}  // namespace

bool ReadGaeb2000(std::string bytes, GaebTree& tree) {
    const std::string text = Decode(std::move(bytes));
    return Reader(text, tree).Read();
}

std::optional<std::string_view> SniffGaeb2000(std::string_view text) {
    Tokenizer tokens(text);
    const Token first = tokens.Next();
    if (first.kind != Token::Kind::Begin || !EqualsNoCase(first.name, "GAEB")) {
        return std::nullopt;
    }
    const Token second = tokens.Next();
    const bool isValue = second.kind == Token::Kind::Value || second.kind == Token::Kind::UnclosedValue;
    return isValue ? second.name : std::string_view();
}

}  // namespace gaeb
