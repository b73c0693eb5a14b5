#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/code_page.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/document_builder.h"
#include "platform/richtext/keyword_table.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf/destinations.h"
#include "platform/richtext/rtf/quoted_completions.h"

namespace richtext {
namespace {

enum class Action {
    Bold,
    Italic,
    Underline,
    NoUnderline,
    StrikeOut,
    Script,
    FontSize,
    Font,
    DefaultFont,
    Color,
    Deleted,
    PlainStyle,
    Align,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    TabStop,
    PlainParagraph,
    Paragraph,
    Line,
    Page,
    RowStart,
    CellEdge,
    Cell,
    Row,
    Unicode,
    FallbackLength,
    Ignorable,
    Transparent,
    FontTable,
    ColorTable,
    Picture,
    BookmarkStart,
    BookmarkEnd,
};

struct Keyword {
    std::string_view name;
    Action action;
    int value = 0;
};

constexpr KeywordTable kKeywords(std::to_array<Keyword>({
    {"b", Action::Bold},
    {"i", Action::Italic},
    {"ul", Action::Underline},
    {"uld", Action::Underline},
    {"uldash", Action::Underline},
    {"uldb", Action::Underline},
    {"ulth", Action::Underline},
    {"ulw", Action::Underline},
    {"ulwave", Action::Underline},
    {"ulnone", Action::NoUnderline},
    {"strike", Action::StrikeOut},
    {"super", Action::Script, static_cast<int>(Script::Super)},
    {"sub", Action::Script, static_cast<int>(Script::Sub)},
    {"nosupersub", Action::Script, static_cast<int>(Script::Normal)},
    {"fs", Action::FontSize},
    {"f", Action::Font},
    {"deff", Action::DefaultFont},
    {"cf", Action::Color},
    {"deleted", Action::Deleted},
    {"plain", Action::PlainStyle},
    {"ql", Action::Align, static_cast<int>(Alignment::Left)},
    {"qr", Action::Align, static_cast<int>(Alignment::Right)},
    {"qc", Action::Align, static_cast<int>(Alignment::Center)},
    {"qj", Action::Align, static_cast<int>(Alignment::Justified)},
    {"li", Action::LeftIndent},
    {"ri", Action::RightIndent},
    {"fi", Action::FirstLineIndent},
    {"tx", Action::TabStop},
    {"pard", Action::PlainParagraph},
    {"par", Action::Paragraph},
    {"\n", Action::Paragraph},
    {"\r", Action::Paragraph},
    {"sect", Action::Paragraph},
    {"line", Action::Line},
    {"page", Action::Page},
    {"trowd", Action::RowStart},
    {"cellx", Action::CellEdge},
    {"cell", Action::Cell},
    {"nestcell", Action::Cell},
    {"row", Action::Row},
    {"u", Action::Unicode},
    {"uc", Action::FallbackLength},
    {"*", Action::Ignorable},
    {"shppict", Action::Transparent},
    {"fonttbl", Action::FontTable},
    {"colortbl", Action::ColorTable},
    {"pict", Action::Picture},
    {"bkmkstart", Action::BookmarkStart},
    {"bkmkend", Action::BookmarkEnd},
}));

constexpr std::size_t kMaxTabStops = 64;
constexpr std::size_t kMaxFonts = 4096;
constexpr int kMaxTwips = 100'000;
constexpr int kMaxHalfPoints = 3276;
// Each saved state costs memory, so damaged RTF of nothing but braces would cost many times its size. Deeper groups
// share the state of the deepest saved one.
constexpr std::size_t kMaxSavedGroups = 1000;
// Symbol fonts give their bytes this offset as Unicode.
constexpr int kSymbolPage = 0xF000;

// What a closing brace restores.
struct GroupState {
    Style style;
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int fallbackLength = 1;
    bool deleted = false;
};

bool IsCompletionName(std::string_view name) {
    return (name.starts_with("TA") || name.starts_with("TB")) && name.size() > 2 &&
           name.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

void AddStop(std::vector<int>& stops, int twips) {
    if (stops.size() < kMaxTabStops) {
        stops.push_back(twips);
    }
}

class Reader {
public:
    explicit Reader(std::string_view rtf) : m_tokens(rtf) {}

    Document Read() {
        for (RtfToken token = m_tokens.Next(); token.kind != RtfToken::Kind::End; token = m_tokens.Next()) {
            Take(token);
        }
        FlushText();
        Document document = m_builder.Finish(Format());
        WidenQuotedCompletions(document);
        return document;
    }

private:
    void Take(const RtfToken& token) {
        if (token.kind != RtfToken::Kind::Text) {
            FlushText();
        }
        const bool ignorable = std::exchange(m_ignorable, false);
        switch (token.kind) {
            case RtfToken::Kind::GroupStart: StartGroup(); break;
            case RtfToken::Kind::GroupEnd: EndGroup(); break;
            case RtfToken::Kind::Control: TakeControl(token, ignorable); break;
            case RtfToken::Kind::Text: TakeText(token.text); break;
            default: break;
        }
    }

    void StartGroup() {
        if (m_groups.size() < kMaxSavedGroups) {
            m_groups.push_back(m_state);
        } else {
            ++m_unsavedGroups;
        }
    }

    // The outermost group keeps its state, which a last paragraph without \par needs.
    void EndGroup() {
        if (m_unsavedGroups > 0) {
            --m_unsavedGroups;
            return;
        }
        if (m_groups.size() > 1) {
            m_state = m_groups.back();
        }
        if (!m_groups.empty()) {
            m_groups.pop_back();
        }
    }

    void TakeText(std::string_view text) {
        // Words behind a brace too many are still text; the padding around the document is not.
        if (m_groups.empty() && std::ranges::all_of(text, [](unsigned char byte) { return byte <= ' '; })) {
            return;
        }
        if (const RtfFont* font = SymbolFont()) {
            for (const char byte : text) {
                AddCharacter(SymbolCharacter(*font, byte));
            }
        } else if (!m_state.deleted) {
            if (m_pendingCells > 0) {
                FlushText();
                SeparateCells();
            }
            m_pendingText += text;
        }
    }

    // The texts between two other tokens go to the builder at once. Only other tokens change the state, so they
    // share their style; and the builder makes of them what it makes of each in turn.
    void FlushText() {
        if (!m_pendingText.empty()) {
            m_builder.AddAnsiText(m_pendingText, m_state.style);
            m_pendingText.clear();
        }
    }

    void AddCharacter(char16_t character) {
        if (!m_state.deleted) {
            FlushText();
            SeparateCells();
            m_builder.AddText({&character, 1}, m_state.style);
        }
    }

    // The tabs wait for what follows, so that a row does not end in them.
    void SeparateCells() {
        for (; m_pendingCells > 0; --m_pendingCells) {
            m_builder.AddText(u"\t");
        }
    }

    void TakeControl(const RtfToken& token, bool ignorable) {
        if (const Keyword* keyword = kKeywords.Find(token.text)) {
            if (!ApplyToStyle(*keyword, token.parameter) && !ApplyToParagraph(*keyword, token.parameter)) {
                ApplyToContent(keyword->action, token.parameter);
            }
        } else if (ignorable || IsRtfSideDestination(token.text)) {
            m_tokens.SkipRestOfGroup();
        } else if (const char16_t character = RtfSpecialCharacter(token.text)) {
            AddCharacter(character);
        }
    }

    bool ApplyToStyle(const Keyword& keyword, std::optional<int> parameter) {
        Style& style = m_state.style;
        const bool on = parameter != 0;
        const int value = parameter.value_or(0);
        switch (keyword.action) {
            case Action::Bold: style.bold = on; break;
            case Action::Italic: style.italic = on; break;
            case Action::Underline: style.underline = on; break;
            case Action::NoUnderline: style.underline = false; break;
            case Action::StrikeOut: style.strikeOut = on; break;
            case Action::Script: style.script = static_cast<Script>(keyword.value); break;
            case Action::FontSize:
                style.halfPoints = static_cast<std::uint16_t>(std::clamp(value, 0, kMaxHalfPoints));
                break;
            case Action::Font: style.font = FindFont(value); break;
            case Action::DefaultFont: m_defaultFont = value; break;
            case Action::Color: style.color = value >= 0 && value < std::ssize(m_colors) ? m_colors[value] : -1; break;
            case Action::Deleted: m_state.deleted = on; break;
            case Action::PlainStyle:
                style = {.font = FindFont(m_defaultFont)};
                m_state.deleted = false;
                break;
            default: return false;
        }
        return true;
    }

    bool ApplyToParagraph(const Keyword& keyword, std::optional<int> parameter) {
        const int twips = std::clamp(parameter.value_or(0), -kMaxTwips, kMaxTwips);
        switch (keyword.action) {
            case Action::Align: m_state.alignment = static_cast<Alignment>(keyword.value); break;
            case Action::LeftIndent: m_state.leftIndent = twips; break;
            case Action::RightIndent: m_state.rightIndent = twips; break;
            case Action::FirstLineIndent: m_state.firstLineIndent = twips; break;
            case Action::TabStop: AddStop(m_tabStops, twips); break;
            case Action::PlainParagraph:
                m_state = {
                    .style = m_state.style, .fallbackLength = m_state.fallbackLength, .deleted = m_state.deleted};
                m_tabStops.clear();
                break;
            case Action::Paragraph:
                SeparateCells();
                m_builder.EndParagraph(Format());
                break;
            case Action::RowStart: m_cellEdges.clear(); break;
            case Action::CellEdge: AddStop(m_cellEdges, twips); break;
            case Action::Cell:
                ++m_pendingCells;
                m_builder.NoteFormatting(Formatting::Table);
                break;
            case Action::Row:
                m_pendingCells = 0;
                m_builder.EndParagraph({.tabStops = m_cellEdges});
                break;
            default: return false;
        }
        return true;
    }

    void ApplyToContent(Action action, std::optional<int> parameter) {
        switch (action) {
            case Action::Line: m_builder.AddLineBreak(); break;
            case Action::Page: m_builder.AddPageBreak(); break;
            case Action::Unicode: TakeUnicode(parameter); break;
            case Action::FallbackLength: m_state.fallbackLength = parameter.value_or(1); break;
            case Action::Ignorable: m_ignorable = true; break;
            case Action::FontTable: TakeFontTable(); break;
            case Action::ColorTable: m_colors = ReadColorTable(m_tokens); break;
            case Action::Picture:
                SeparateCells();
                m_builder.AddPicture(ReadPicture(m_tokens));
                break;
            case Action::BookmarkStart: StartBookmark(ReadBookmarkName(m_tokens)); break;
            case Action::BookmarkEnd: EndBookmark(ReadBookmarkName(m_tokens)); break;
            default: break;
        }
    }

    void TakeUnicode(std::optional<int> parameter) {
        if (!parameter) {
            return;
        }
        const auto character = static_cast<char16_t>(*parameter);
        const RtfFont* font = SymbolFont();
        const bool isSymbol = font && (character & 0xFF00) == kSymbolPage;
        AddCharacter(isSymbol ? SymbolCharacter(*font, static_cast<char>(character)) : character);
        m_tokens.SkipFallback(m_state.fallbackLength);
    }

    void TakeFontTable() {
        for (RtfFont& font : ReadFontTable(m_tokens)) {
            if (m_fonts.size() < kMaxFonts) {
                m_builder.AddFont(font.font);
                m_fonts.push_back(std::move(font));
            }
        }
        // The table is a group of its own; the text lies in the group around it.
        if (!m_groups.empty()) {
            m_groups.back().style.font = FindFont(m_defaultFont);
        }
    }

    std::int16_t FindFont(int number) const {
        const auto font = std::ranges::find(m_fonts, number, &RtfFont::number);
        return static_cast<std::int16_t>(font == m_fonts.end() ? -1 : font - m_fonts.begin());
    }

    const RtfFont* SymbolFont() const {
        const int index = m_state.style.font;
        return index >= 0 && m_fonts[index].symbolSet ? &m_fonts[index] : nullptr;
    }

    void StartBookmark(std::string_view name) {
        if (IsCompletionName(name)) {
            SeparateCells();
            m_builder.StartCompletion(static_cast<Party>(name[1]), name.substr(2));
        } else if (name.starts_with("Feld")) {
            m_builder.StartBody();
        }
    }

    void EndBookmark(std::string_view name) {
        if (IsCompletionName(name)) {
            m_builder.EndCompletion();
        } else if (name.starts_with("Feld")) {
            m_builder.StartTail();
        }
    }

    ParagraphFormat Format() const {
        return {m_state.alignment, m_state.leftIndent, m_state.rightIndent, m_state.firstLineIndent, m_tabStops};
    }

    RtfTokenizer m_tokens;
    DocumentBuilder m_builder;
    std::string m_pendingText;  // ANSI
    GroupState m_state;
    std::vector<GroupState> m_groups;
    std::size_t m_unsavedGroups = 0;  // open groups beyond the saved ones
    std::vector<RtfFont> m_fonts;     // in the order of Document::fonts
    std::vector<std::int32_t> m_colors;
    std::vector<int> m_tabStops;
    std::vector<int> m_cellEdges;
    int m_defaultFont = -1;
    std::size_t m_pendingCells = 0;
    bool m_ignorable = false;
};

// Reads RTF in the form this program writes for plain and simply styled text: its own head, then characters, escaped
// characters, \\par, \\line and \\tab, \\b, \\i and \\ul, groups one deep, and the brace that closes the
// document. It makes the calls to the builder that the reader makes of the same RTF, without the reader's state: no
// font, paragraph format or table can change in it. Nothing for RTF of any other form, which the reader reads.
class PlainReader {
public:
    // A text has no more units than its RTF has bytes.
    explicit PlainReader(std::string_view rtf) : m_rtf(rtf), m_pending(Pending()) {
        m_pending.clear();
        m_builder.ReserveText(rtf.size());
    }

    std::optional<Document> Read() {
        if (!m_rtf.starts_with(kOwnRtfHead)) {
            return std::nullopt;
        }
        const Head& head = OwnHead();
        for (const Font& font : head.fonts) {
            m_builder.AddFont(font);
        }
        m_style = head.style;
        for (std::size_t at = kOwnRtfHead.size(); at < m_rtf.size();) {
            const std::size_t special = FindByte(
                m_rtf, at, [](auto bytes) { return BytesEqualTo(bytes, '\\', '{', '}', '\n', '\r'); },
                [](char c) { return IsRtfSyntax(c) || c == '\n' || c == '\r'; });
            m_pending.append(m_rtf, at, special - at);
            if (special == m_rtf.size()) {
                break;
            }
            at = special + 1;
            switch (m_rtf[special]) {
                case '\n':
                case '\r': break;
                case '\\':
                    if (!TakeControl(at)) {
                        return std::nullopt;
                    }
                    break;
                case '{':
                    // What the group changes goes with it.
                    if (m_inGroup) {
                        return std::nullopt;
                    }
                    Flush();
                    m_outerStyle = m_style;
                    m_inGroup = true;
                    break;
                default:
                    if (!m_inGroup) {
                        return Finish(at);
                    }
                    Flush();
                    m_style = m_outerStyle;
                    m_inGroup = false;
                    break;
            }
        }
        return std::nullopt;  // not closed
    }

private:
    // What the reader makes of the head: the font it names, and the style of the text that follows it.
    struct Head {
        std::vector<Font> fonts;
        Style style;
    };

    static const Head& OwnHead() {
        static const Head head = [] {
            Document document = Reader(std::string(kOwnRtfHead) + "x}").Read();
            return Head{std::move(document.fonts), document.runs.at(0).style};
        }();
        return head;
    }

    // Behind a backslash at `at`, which moves past the control.
    bool TakeControl(std::size_t& at) {
        if (at == m_rtf.size()) {
            return false;
        }
        const char first = m_rtf[at];
        if (IsRtfSyntax(first)) {
            m_pending += first;
            ++at;
            return true;
        }
        if (first == '\'') {
            const int high = at + 2 < m_rtf.size() ? HexDigitValue(m_rtf[at + 1]) : -1;
            const int low = high >= 0 ? HexDigitValue(m_rtf[at + 2]) : -1;
            if (low < 0) {
                return false;
            }
            m_pending += static_cast<char>(high * 16 + low);
            at += 3;
            return true;
        }
        std::size_t end = at;
        while (end < m_rtf.size() && IsAsciiAlpha(m_rtf[end])) {
            ++end;
        }
        const std::string_view word = m_rtf.substr(at, end - at);
        if (end < m_rtf.size() && (IsDigit(m_rtf[end]) || m_rtf[end] == '-')) {
            return false;  // a parameter
        }
        at = end < m_rtf.size() && m_rtf[end] == ' ' ? end + 1 : end;
        Flush();
        if (word == "par") {
            m_builder.EndParagraph({});
        } else if (word == "line") {
            m_builder.AddLineBreak();
        } else if (word == "tab") {
            m_builder.AddText(u"\t", m_style);
        } else if (word == "b") {
            m_style.bold = true;
        } else if (word == "i") {
            m_style.italic = true;
        } else if (word == "ul") {
            m_style.underline = true;
        } else {
            return false;
        }
        return true;
    }

    // At the brace that closes the document; only line ends may follow it.
    std::optional<Document> Finish(std::size_t at) {
        if (m_rtf.find_first_not_of("\r\n", at) != std::string_view::npos) {
            return std::nullopt;
        }
        Flush();
        Document document = m_builder.Finish({});
        WidenQuotedCompletions(document);
        return document;
    }

    // The text read since the last control, in the style that held while it was read.
    void Flush() {
        if (!m_pending.empty()) {
            m_builder.AddAnsiText(m_pending, m_style);
            m_pending.clear();
        }
    }

    // Room kept from text to text.
    static std::string& Pending() {
        thread_local std::string pending;
        return pending;
    }

    std::string_view m_rtf;
    DocumentBuilder m_builder;
    std::string& m_pending;  // ANSI
    Style m_style;
    Style m_outerStyle;  // that the open group restores
    bool m_inGroup = false;
};

}  // namespace

Document ReadRtf(std::string_view rtf) {
    if (std::optional<Document> plain = PlainReader(rtf).Read()) {
        return std::move(*plain);
    }
    return Reader(rtf).Read();
}

}  // namespace richtext
