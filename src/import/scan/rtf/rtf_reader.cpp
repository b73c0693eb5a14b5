/*
 * Turns a stream of RTF tokens into finished text lines and hands them to callbacks. Keywords
 * change the properties of the current group or the table being collected, while characters gather
 * in one open paragraph. A paragraph that ends outside a table is laid out and delivered at once;
 * inside a table it waits in its cell until the row is set. Once an end state is set, the token
 * loop stops and whatever is still open is delivered too, unless a callback has stopped the
 * reading.
 */
#include "import/scan/rtf/rtf_reader.h"

#include <algorithm>
#include <utility>

#include "import/scan/rtf/rtf_layout.h"
#include "platform/os/code_page.h"
#include "platform/richtext/keyword_table.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace {

using richtext::Alignment;
using richtext::RtfToken;

// TranslateKeyword offers a command to three handlers in turn. The first two answer false for a
// command that is not theirs, and the last ignores what it does not know, so a new command without
// a case has no effect.
enum class Command {
    PaperWidth,
    LeftMargin,
    RightMargin,
    DefaultTab,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    Justify,
    TabStop,
    ResetParagraph,
    Character,
    Unicode,
    FallbackLength,
    Ignorable,
    ParagraphEnd,
    SectionEnd,
    PageBreak,
    RowStart,
    InTable,
    CellEdge,
    MergeCell,
    CellEnd,
    RowEnd,
};

// Justify, MergeCell and Character use only the value and ignore a parameter in the document. For
// lengths the value steps in when the parameter is missing: \paperw alone gives 12240.
struct Keyword {
    std::string_view name;
    Command command;
    int value = 0;  // the default of the parameter, or what the word stands for
};

// Words that do not change the text, such as those for bold or the page height, are simply unknown.
constexpr richtext::KeywordTable kKeywords(std::to_array<Keyword>({
    {"paperw", Command::PaperWidth, RtfPage{}.paperWidth},
    {"margl", Command::LeftMargin, RtfPage{}.leftMargin},
    {"margr", Command::RightMargin, RtfPage{}.rightMargin},
    {"deftab", Command::DefaultTab, RtfPage{}.defaultTab},
    {"li", Command::LeftIndent},
    {"ri", Command::RightIndent},
    {"fi", Command::FirstLineIndent},
    {"ql", Command::Justify, static_cast<int>(Alignment::Left)},
    {"qr", Command::Justify, static_cast<int>(Alignment::Right)},
    {"qc", Command::Justify, static_cast<int>(Alignment::Center)},
    {"qj", Command::Justify, static_cast<int>(Alignment::Justified)},
    {"tx", Command::TabStop},
    {"pard", Command::ResetParagraph},
    {"ldblquote", Command::Character, '"'},
    {"rdblquote", Command::Character, '"'},
    {"lquote", Command::Character, '\''},
    {"rquote", Command::Character, '\''},
    {"~", Command::Character, ' '},
    {"line", Command::Character, '\n'},
    {"nestcell", Command::Character, '\t'},
    {"u", Command::Unicode},
    {"uc", Command::FallbackLength, 1},
    {"*", Command::Ignorable},
    {"par", Command::ParagraphEnd},
    {"\n", Command::ParagraphEnd},
    {"\r", Command::ParagraphEnd},
    {"sect", Command::SectionEnd},
    {"page", Command::PageBreak},
    {"trowd", Command::RowStart},
    {"intbl", Command::InTable},
    {"cellx", Command::CellEdge},
    {"clmgf", Command::MergeCell, 0},
    {"clmrg", Command::MergeCell, 1},
    {"cell", Command::CellEnd},
    {"row", Command::RowEnd},
}));

constexpr std::size_t kMaxControlWordLength = 30;
// No cell is lost at this limit: EndCell sets the first 64 as a row, and the 65th begins another.
constexpr std::size_t kMaxCells = 64;
// Deeper groups are only counted.
constexpr std::size_t kMaxSavedGroups = 1024;

// What a closing brace restores. The table is not part of it: word processors end a row in a group of its own.
struct GroupProperties {
    RtfPage page;
    RtfParagraphFormat paragraph;
    int fallbackLength = 1;
};

// One reading of a document.
class Rendering {
public:
    Rendering(std::string_view rtf, const RtfReaderCallbacks& callbacks, CVunRTFReader::Formatting formatting)
        : m_tokens(rtf), m_callbacks(callbacks), m_formatting(formatting) {}

    RtfReadState Run() {
        while (!m_end) {
            Take(m_tokens.Next());
        }
        // Flush can still change m_end to Stopped, so the result is read after it.
        Flush();
        return *m_end;
    }

private:
    void Take(const RtfToken& token) {
        // \* counts only for the very next token; a brace or text in between uses it up.
        const bool ignorable = std::exchange(m_ignorable, false);
        switch (token.kind) {
            case RtfToken::Kind::End: m_end = EndState(); break;
            case RtfToken::Kind::Truncated: m_end = RtfReadState::EndInControlWord; break;
            case RtfToken::Kind::GroupStart: PushState(); break;
            case RtfToken::Kind::GroupEnd: PopState(); break;
            case RtfToken::Kind::Control: TranslateKeyword(token, ignorable); break;
            case RtfToken::Kind::Text:
            case RtfToken::Kind::Binary:
                for (const char character : token.text) {
                    ParseChar(character);
                }
                break;
            case RtfToken::Kind::BadHex:
                if (m_callbacks.onBadHexDigit) {
                    m_callbacks.onBadHexDigit();
                }
                break;
        }
    }

    RtfReadState EndState() const { return m_depth > 0 ? RtfReadState::EndInGroup : RtfReadState::Complete; }

    // Every open group is counted, but only the first 1024 save their properties. PopState
    // compares after its decrement, so both braces of a group are treated alike: group 1025 saves
    // nothing when it opens and restores nothing when it closes.
    void PushState() {
        if (m_depth++ < kMaxSavedGroups) {
            m_saved.push_back(m_state);
        }
    }

    void PopState() {
        if (m_depth == 0) {
            // The document has ended before it; what is open is delivered.
            m_end = RtfReadState::TooManyClosingBraces;
        } else if (--m_depth < kMaxSavedGroups) {
            // The document's own properties stay for a last paragraph without \par.
            if (m_depth > 0) {
                m_state = m_saved.back();
            }
            m_saved.pop_back();
        }
    }

    void TranslateKeyword(const RtfToken& token, bool ignorable) {
        if (token.text.size() > kMaxControlWordLength) {
            m_end = RtfReadState::ControlWordTooLong;
        } else if (const Keyword* keyword = kKeywords.Find(token.text)) {
            const int twips = std::clamp(token.parameter.value_or(keyword->value), -kRtfMaxTwips, kRtfMaxTwips);
            if (!ApplyProperty(*keyword, twips) && !ApplyTableKeyword(*keyword, twips)) {
                ParseSpecialKeyword(*keyword, token.parameter);
            }
        } else if (ignorable || richtext::IsRtfSideDestination(token.text)) {
            // Known keywords were tried first, so \* before one of them skips nothing. A skipped
            // group yields no line that would report progress, hence the report here.
            m_tokens.SkipRestOfGroup();
            ReportProgress();
        } else if (const char16_t character = richtext::RtfSpecialCharacter(token.text)) {
            ParseChar(UnicodeToAnsi(character));
        }
    }

    bool ApplyProperty(const Keyword& keyword, int twips) {
        RtfPage& page = m_state.page;
        RtfParagraphFormat& paragraph = m_state.paragraph;
        switch (keyword.command) {
            // A width of zero or less leaves no room for text, so the default replaces it.
            case Command::PaperWidth: page.paperWidth = twips > 0 ? twips : keyword.value; break;
            case Command::LeftMargin: page.leftMargin = twips; break;
            case Command::RightMargin: page.rightMargin = twips; break;
            case Command::DefaultTab: page.defaultTab = twips; break;
            case Command::LeftIndent: paragraph.leftIndent = twips; break;
            case Command::RightIndent: paragraph.rightIndent = std::max(twips, 0); break;
            case Command::FirstLineIndent: paragraph.firstLineIndent = twips; break;
            case Command::Justify: paragraph.alignment = static_cast<Alignment>(keyword.value); break;
            case Command::ResetParagraph: paragraph = {}; break;
            case Command::TabStop:
                // Stops after the 32nd are ignored. \pard empties the list by setting tabCount
                // back to 0.
                if (paragraph.tabCount < paragraph.tabColumns.size()) {
                    paragraph.tabColumns[paragraph.tabCount++] = static_cast<std::int16_t>(RtfTwipsToColumns(twips));
                }
                break;
            default: return false;
        }
        return true;
    }

    bool ApplyTableKeyword(const Keyword& keyword, int twips) {
        switch (keyword.command) {
            case Command::RowStart:
                // Only \trowd clears the edges. DeliverRow keeps them, so a row without its own
                // \trowd is set with those of the row before.
                m_cellFormats.clear();
                m_inRow = true;
                break;
            case Command::InTable: m_inRow = true; break;
            // The flag waits for the next \cellx, which resets it: \clmrg\cellx2000\cellx4000
            // merges only the cell that ends at 2000.
            case Command::MergeCell: m_mergeNextCell = keyword.value != 0; break;
            case Command::CellEdge: m_cellFormats.push_back({twips, std::exchange(m_mergeNextCell, false)}); break;
            case Command::CellEnd: EndCell(); break;
            case Command::RowEnd: EndRow(); break;
            default: return false;
        }
        return true;
    }

    void ParseSpecialKeyword(const Keyword& keyword, std::optional<int> parameter) {
        switch (keyword.command) {
            case Command::Character: ParseChar(static_cast<char>(keyword.value)); break;
            case Command::FallbackLength: m_state.fallbackLength = parameter.value_or(keyword.value); break;
            case Command::Ignorable: m_ignorable = true; break;
            case Command::ParagraphEnd: EndParagraph(); break;
            case Command::PageBreak: BreakPage(); break;
            case Command::SectionEnd:
                // A section end right after \par adds no empty line, whereas a second \par would.
                if (!m_text.empty()) {
                    EndParagraph();
                }
                break;
            // RTF writes values above 32767 as negative numbers, and the cast to 16 bits restores
            // them: -4064 becomes 61472.
            case Command::Unicode:
                // Where Windows-1252 has nothing near, the writer's own substitute follows.
                if (const char nearest = UnicodeToAnsi(static_cast<char16_t>(parameter.value_or('?')));
                    nearest != '?' || (parameter && m_state.fallbackLength == 0)) {
                    ParseChar(nearest);
                    m_tokens.SkipFallback(m_state.fallbackLength);
                }
                break;
            default: break;
        }
    }

    // Where char is signed, a byte such as E4 is negative and would be dropped as a control
    // character without the cast to unsigned.
    void ParseChar(char character) {
        if (character == '\f') {
            BreakPage();
        } else if (static_cast<unsigned char>(character) >= ' ' || character == '\t' || character == '\n') {
            m_text += character;
        }
    }

    // Leaves m_text empty for the next paragraph. The format is the one in force now, at the
    // paragraph's end, and applies to all of its text.
    RtfParagraph TakeParagraph() {
        RtfParagraph paragraph{std::exchange(m_text, {}), m_state.paragraph};
        if (m_formatting == CVunRTFReader::Formatting::None) {
            // The tab stops stay, since the text may still hold tabs; alignment and indents return
            // to their defaults.
            paragraph.format = {.tabColumns = paragraph.format.tabColumns, .tabCount = paragraph.format.tabCount};
        }
        return paragraph;
    }

    void EndParagraph() {
        if (m_inRow) {
            m_cell.push_back(TakeParagraph());
        } else {
            LayOutRtfParagraph(TakeParagraph(), m_state.page, m_lines);
            DeliverLines();
        }
    }

    // A row is not split: a page break inside it comes before it.
    void BreakPage() {
        if (m_inRow) {
            m_lines.emplace_back();
        } else {
            LayOutRtfParagraph(TakeParagraph(), m_state.page, m_lines);
        }
        // back() needs a line: either the empty one added above or the one that LayOutRtfParagraph
        // appends even for an empty paragraph.
        m_lines.back() += '\f';
        DeliverLines();
    }

    void EndCell() {
        if (m_cells.size() == kMaxCells) {
            DeliverRow();
        }
        // Even an empty paragraph is added, so that an empty cell keeps its place in the row.
        m_cell.push_back(TakeParagraph());
        m_cells.push_back(std::exchange(m_cell, {}));
        m_inRow = true;
    }

    void EndRow() {
        if (!m_cell.empty() || HasText()) {
            EndCell();
        }
        // Blanks after the last \cell must not slip into the paragraph that follows the table.
        m_text.clear();
        DeliverRow();
        m_inRow = false;
    }

    void DeliverRow() {
        LayOutRtfRow(m_cells, m_cellFormats, m_lines);
        m_cells.clear();
        DeliverLines();
    }

    bool HasText() const { return m_text.find_first_not_of(" \t\n") != std::string::npos; }

    // Delivers what the document left unfinished.
    void Flush() {
        // EndRow also takes the open cell and text. The steps below therefore matter only when no
        // finished cell is waiting; m_cell then serves as a plain list of paragraphs, which are
        // set outside any table.
        if (!m_cells.empty()) {
            EndRow();
        }
        if (HasText()) {
            m_cell.push_back(TakeParagraph());
        }
        for (const RtfParagraph& paragraph : m_cell) {
            LayOutRtfParagraph(paragraph, m_state.page, m_lines);
        }
        DeliverLines();
    }

    void DeliverLines() {
        for (const std::string& line : m_lines) {
            ReportProgress();
            // ReportProgress may just have set Stopped. The remaining lines are then dropped,
            // while any other end state still lets them through, as Flush needs after a fault.
            if (m_end != RtfReadState::Stopped && !m_callbacks.onLine(line)) {
                m_end = RtfReadState::Stopped;
            }
        }
        m_lines.clear();
    }

    void ReportProgress() {
        if (m_end != RtfReadState::Stopped && m_callbacks.onProgress && !m_callbacks.onProgress(m_tokens.Position())) {
            m_end = RtfReadState::Stopped;
        }
    }

    richtext::RtfTokenizer m_tokens;
    // Belongs to the CVunRTFReader, which must outlive this object.
    const RtfReaderCallbacks& m_callbacks;
    CVunRTFReader::Formatting m_formatting;
    std::optional<RtfReadState> m_end;

    GroupProperties m_state;
    std::vector<GroupProperties> m_saved;
    std::size_t m_depth = 0;
    bool m_ignorable = false;

    std::string m_text;  // of the open paragraph
    RtfLines m_lines;

    // Set by \trowd, \intbl and \cell, cleared only by EndRow. While it is set, finished
    // paragraphs go to m_cell.
    bool m_inRow = false;
    bool m_mergeNextCell = false;
    std::vector<RtfCellFormat> m_cellFormats;
    std::vector<RtfCell> m_cells;
    RtfCell m_cell;
};

}  // namespace

RtfReadState CVunRTFReader::Read(std::string_view rtf) const {
    return Rendering(rtf, m_callbacks, m_formatting).Run();
}
