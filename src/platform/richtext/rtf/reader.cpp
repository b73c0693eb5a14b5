/*
 * Reads RTF into a document, in one of two ways. RTF with this program's own head is first tried
 * with the simple reader for that form; if that gives up, its half-built document is thrown away
 * and the full reader starts again from the first byte. The full reader takes one token after
 * another, looks controls up in a table, and either changes the current state or hands content to
 * the document builder with the state that holds at that moment. Braces save and restore that
 * state. Both ways end by widening quoted completions, so they must be kept in step.
 */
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
#include "platform/richtext/rtf/own_rtf.h"
#include "platform/richtext/rtf/quoted_completions.h"

namespace richtext {
namespace {

// Each action is handled by one of ApplyToStyle(), ApplyToParagraph() and ApplyToContent(), which
// are tried in this order.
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
    // No method handles this one. Being in the table is enough: the \* before it then does not
    // skip the group, and the picture inside is read.
    Transparent,
    FontTable,
    ColorTable,
    Picture,
    BookmarkStart,
    BookmarkEnd,
};

// `value` is the Script or Alignment that a name stands for; the other actions go by the parameter
// in the RTF or need none.
struct Keyword {
    std::string_view name;
    Action action;
    int value = 0;
};

// Names stand without their backslash. A backslash right before a line end means \par, hence the
// entries "\n" and "\r".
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
// Must stay within std::int16_t, in which a style holds the position of its font.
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

// Accepts "TA12" but neither "TA" nor "TA1x". StartBookmark() relies on the second letter being A
// or B.
bool IsCompletionName(std::string_view name) {
    return (name.starts_with("TA") || name.starts_with("TB")) && name.size() > 2 &&
           name.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

// Stops beyond the limit are dropped, for tab stops and cell edges alike.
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
        // No token follows the last text to flush it, so it is done here, before the builder
        // finishes.
        FlushText();
        Document document = m_builder.Finish(Format());
        WidenQuotedCompletions(document);
        return document;
    }

private:
    void Take(const RtfToken& token) {
        // Has to come before the token is handled, which may change the style that the waiting
        // text was read in.
        if (token.kind != RtfToken::Kind::Text) {
            FlushText();
        }
        // The mark \* holds for just the next token, whatever that is.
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
        // Of 1002 open braces the first 1000 save a state and two are only counted. The first two
        // closing braces then lower the count, so that each later one meets the state of its own
        // opening brace.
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
        // Closing braces beyond the opening ones find the list empty and change nothing.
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
        // The bytes of a symbol font are no ANSI text, so they are translated one by one.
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
        // The table comes first, so that a known group such as {\*\bkmkstart TA1} is read in spite
        // of its \*. An unknown control without \* is dropped alone, and the text behind it stays.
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
        // An absent parameter differs from 0, so \b and \b1 switch on and only \b0 switches off.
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
                // Clamped before the cast, which would otherwise wrap negative or large sizes.
                style.halfPoints = static_cast<std::uint16_t>(std::clamp(value, 0, kMaxHalfPoints));
                break;
            case Action::Font: style.font = FindFont(value); break;
            // Kept as the number in the RTF, since the font table that explains it may come later.
            case Action::DefaultFont: m_defaultFont = value; break;
            // A number outside the table gives the automatic colour.
            case Action::Color: style.color = value >= 0 && value < std::ssize(m_colors) ? m_colors[value] : -1; break;
            case Action::Deleted: m_state.deleted = on; break;
            case Action::PlainStyle:
                // Clears every part of the style but the font, which goes back to the default one.
                style = {.font = FindFont(m_defaultFont)};
                m_state.deleted = false;
                break;
            default: return false;
        }
        return true;
    }

    bool ApplyToParagraph(const Keyword& keyword, std::optional<int> parameter) {
        // Negative values are allowed, as a hanging first line needs them.
        const int twips = std::clamp(parameter.value_or(0), -kMaxTwips, kMaxTwips);
        switch (keyword.action) {
            case Action::Align: m_state.alignment = static_cast<Alignment>(keyword.value); break;
            case Action::LeftIndent: m_state.leftIndent = twips; break;
            case Action::RightIndent: m_state.rightIndent = twips; break;
            case Action::FirstLineIndent: m_state.firstLineIndent = twips; break;
            case Action::TabStop: AddStop(m_tabStops, twips); break;
            case Action::PlainParagraph:
                // Resets the alignment and the indents. Style, fallback length and deletion are no
                // paragraph formatting and have to be carried over.
                m_state = {
                    .style = m_state.style, .fallbackLength = m_state.fallbackLength, .deleted = m_state.deleted};
                m_tabStops.clear();
                break;
            case Action::Paragraph:
                SeparateCells();
                m_builder.EndParagraph(Format());
                break;
            // The edges last until the next \trowd, so a row without one of its own uses those of
            // the row before.
            case Action::RowStart: m_cellEdges.clear(); break;
            case Action::CellEdge: AddStop(m_cellEdges, twips); break;
            case Action::Cell:
                // Each cell end becomes one tab. "a\cell b\cell c\cell\row" writes a tab before b
                // and before c, and the third is dropped by \row.
                ++m_pendingCells;
                m_builder.NoteFormatting(Formatting::Table);
                break;
            case Action::Row:
                m_pendingCells = 0;
                // A row becomes one paragraph whose tab stops are the cell edges.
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
            // The readers of these groups go on with the same tokenizer and leave the closing
            // brace, which EndGroup() then takes.
            case Action::ColorTable: m_colors = ReadColorTable(m_tokens); break;
            case Action::Picture:
                // The tabs go first, so that the picture lands in its own cell.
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
                // The builder and m_fonts get the same fonts in the same order, since a style's
                // font is a position in both. The builder comes first because the next line moves
                // the font away.
                m_builder.AddFont(font.font);
                m_fonts.push_back(std::move(font));
            }
        }
        // The table is a group of its own; the text lies in the group around it.
        if (!m_groups.empty()) {
            // Setting m_state instead would be undone by the brace that closes the table.
            m_groups.back().style.font = FindFont(m_defaultFont);
        }
    }

    // Turns a font number into a position: with the fonts 0, 5 and 31, \f31 gives 2. An unknown
    // number gives -1, and of equal numbers the first counts.
    std::int16_t FindFont(int number) const {
        const auto font = std::ranges::find(m_fonts, number, &RtfFont::number);
        return static_cast<std::int16_t>(font == m_fonts.end() ? -1 : font - m_fonts.begin());
    }

    // Null unless the current font is a symbol font. The pointer goes into m_fonts and holds only
    // until that grows.
    const RtfFont* SymbolFont() const {
        const int index = m_state.style.font;
        return index >= 0 && m_fonts[index].symbolSet ? &m_fonts[index] : nullptr;
    }

    void StartBookmark(std::string_view name) {
        if (IsCompletionName(name)) {
            SeparateCells();
            // "TA12" gives the party 'A' and the number "12".
            m_builder.StartCompletion(static_cast<Party>(name[1]), name.substr(2));
        } else if (name.starts_with("Feld")) {
            m_builder.StartBody();
        }
    }

    void EndBookmark(std::string_view name) {
        if (IsCompletionName(name)) {
            m_builder.EndCompletion();
        } else if (name.starts_with("Feld")) {
            // The end of the body bookmark begins the tail, which lasts until the end of the outer
            // bookmark.
            m_builder.StartTail();
        }
    }

    ParagraphFormat Format() const {
        // Filled by position, so the order has to match the fields of ParagraphFormat.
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
    // Not part of GroupState: a closing brace leaves them, and \pard clears them.
    std::vector<int> m_tabStops;
    std::vector<int> m_cellEdges;
    int m_defaultFont = -1;
    // Cell ends whose tabs are not written yet.
    std::size_t m_pendingCells = 0;
    bool m_ignorable = false;
};

// What the reader gives its builder of RTF in this program's own plain form.
class OwnRtfDocument {
public:
    explicit OwnRtfDocument(DocumentBuilder& builder) : m_builder(builder) {}

    bool Text(std::string_view ansi, const Style& style) {
        m_builder.AddAnsiText(ansi, style);
        // The builder takes any text, so this sink never stops the reader.
        return true;
    }
    void Tab(const Style& style) { m_builder.AddText(u"\t", style); }
    void LineBreak() { m_builder.AddLineBreak(); }
    // The plain form cannot change the paragraph format, so the default one is right for each
    // paragraph.
    void EndParagraph() { m_builder.EndParagraph({}); }

private:
    DocumentBuilder& m_builder;
};

std::optional<Document> ReadOwnRtf(std::string_view rtf) {
    // Checked here as well as in Read(), so that other RTF does not cost a builder with its
    // reserved text.
    if (!rtf.starts_with(kOwnRtfHead)) {
        return std::nullopt;
    }
    DocumentBuilder builder;
    // A text has no more units than its RTF has bytes.
    builder.ReserveText(rtf.size());
    // Added before any text and in the order of the head, whose style refers to them by position.
    for (const Font& font : ReadOwnRtfHead().fonts) {
        builder.AddFont(font);
    }
    OwnRtfDocument sink(builder);
    if (!OwnRtfReader(rtf, sink).Read()) {
        // The builder may hold part of the text by now; it goes away with this return.
        return std::nullopt;
    }
    Document document = builder.Finish({});
    WidenQuotedCompletions(document);
    return document;
}

}  // namespace

const OwnRtfHead& ReadOwnRtfHead() {
    static const OwnRtfHead head = [] {
        // The full reader itself reads the head, so both ways agree on fonts and style. The "x"
        // gives a first run to take the style from, and the brace closes the document. Calling
        // ReadRtf() here would come back to this function while its static is still being made.
        Document document = Reader(std::string(kOwnRtfHead) + "x}").Read();
        return OwnRtfHead{std::move(document.fonts), document.runs.at(0).style};
    }();
    return head;
}

std::string& OwnRtfPending() {
    // Keeps its capacity between documents. Two plain readers alive on one thread would share it,
    // so only one may be in use at a time.
    thread_local std::string pending;
    return pending;
}

Document ReadRtf(std::string_view rtf) {
    if (std::optional<Document> plain = ReadOwnRtf(rtf)) {
        return std::move(*plain);
    }
    return Reader(rtf).Read();
}

}  // namespace richtext
