/*
 * Turns a reader's calls into runs and passes each to the derived class through the Push methods.
 * Each run is counted first, and the count and kind of the last run decide whether a new line or a
 * final paragraph is needed. The last completion mark tells whether a completion is open; while it
 * is, paragraph ends become line breaks, so a completion is never split by them. A derived class
 * has to call FinishFlow() at the end to close what is still open.
 */
#include "platform/richtext/text_flow.h"

#include <algorithm>
#include <utility>

#include "base/strings.h"
#include "platform/os/code_page.h"

namespace richtext {
namespace {

constexpr std::size_t kMaxLabelDigits = 9;

// The first control character but a tab, or the size.
std::size_t FindControlButTab(std::string_view text) {
    std::size_t position = FindControl(text);
    while (position < text.size() && text[position] == '\t') {
        position = FindControl(text, position + 1);
    }
    return position;
}

std::size_t FindControlButTab(std::u16string_view text) {
    return std::ranges::find_if(text, [](char16_t unit) { return unit < u' ' && unit != u'\t'; }) - text.begin();
}

}  // namespace

namespace {

template <class Char>
Formatting ShownStyle(std::basic_string_view<Char> text, const Style& style) {
    // Blank text counts as unstyled, even where it is underlined.
    if (std::ranges::all_of(text, [](Char unit) { return unit == Char(' ') || unit == Char('\t'); })) {
        return Formatting::None;
    }
    return (style.bold ? Formatting::Bold : Formatting::None) | (style.italic ? Formatting::Italic : Formatting::None) |
           (style.underline ? Formatting::Underline : Formatting::None);
}

}  // namespace

void TextFlow::NoteShownStyle(std::string_view text, const Style& style) {
    m_formatting |= ShownStyle(text, style);
}

void TextFlow::NoteShownStyle(std::u16string_view text, const Style& style) {
    m_formatting |= ShownStyle(text, style);
}

// Splits the text at control characters: "a", CR, LF, "b" becomes text, line break, text, and the
// result is true. A character such as 0x01 also splits the text but makes the result false, while
// the rest is still added.
template <class Char>
bool TextFlow::AddControlled(std::basic_string_view<Char> text, const Style& style) {
    bool whole = true;
    while (!text.empty()) {
        const std::size_t length = FindControlButTab(text);
        if (length > 0) {
            NoteStyle(text.substr(0, length), style);
            Counted(RunKind::Text);
            if constexpr (sizeof(Char) == 1) {
                PushUtf8Text(text.substr(0, length), style);
            } else {
                PushText(text.substr(0, length), style);
            }
        }
        if (length == text.size()) {
            break;
        }
        if (text[length] == Char('\n')) {
            AddLineBreak();
        }
        whole = whole && (text[length] == Char('\n') || text[length] == Char('\r'));
        text.remove_prefix(length + 1);
    }
    return whole;
}

bool TextFlow::AddText(std::u16string_view text, const Style& style) {
    return AddControlled(text, style);
}

bool TextFlow::AddUtf8Text(std::string_view text, const Style& style) {
    return AddControlled(text, style);
}

// Windows-1252 has its control characters where Unicode has them, so a text without any is found so among its bytes.
void TextFlow::AddAnsiText(std::string_view text, const Style& style) {
    AssignAnsiAsUtf16(m_ansiUnits, text);
    if (FindControlButTab(text) < text.size()) {
        AddText(m_ansiUnits, style);
    } else if (!text.empty()) {
        // The bytes serve here as well as the UTF-16 units, because only spaces and tabs matter
        // and both are the same in Windows-1252.
        NoteStyle(text, style);
        Counted(RunKind::Text);
        PushText(m_ansiUnits, style);
    }
}

void TextFlow::AddPicture(Picture picture) {
    m_formatting |= Formatting::Picture;
    Counted(RunKind::Picture);
    PushPicture(std::move(picture));
}

void TextFlow::Push(RunKind kind) {
    Counted(kind);
    PushMark(kind);
}

void TextFlow::EndParagraph(const ParagraphFormat& format) {
    if (InCompletion()) {
        AddLineBreak();
        return;
    }
    // Called even when the paragraph has no runs, so repeated calls yield empty paragraphs.
    CloseParagraph(format, false, true);
    m_paragraphRuns = 0;
}

void TextFlow::StartNewLine(const ParagraphFormat& format) {
    // Directly after a completion mark the text counts as being at the start of a line.
    if (m_paragraphRuns == 0 || (InCompletion() && m_lastRun == m_lastMark)) {
        return;
    }
    const bool broken = m_lastRun == RunKind::LineBreak;
    if (broken) {
        PopLineBreak();
        // Keeps the count in step with the run taken back. Text, a break and then this call thus
        // end one line and not two: the paragraph mark takes the place of the break.
        --m_paragraphRuns;
    }
    if (InCompletion()) {
        AddLineBreak();
        return;
    }
    CloseParagraph(format, broken, true);
    m_paragraphRuns = 0;
}

void TextFlow::StartCompletion(Party party, std::string_view label) {
    // Completions do not nest: one still open gets its remaining marks first.
    EndCompletion();
    Completion completion{.party = party};
    for (const char character : label) {
        // Only digits are kept, nine at most: "12a3" becomes "123", and a label without digits
        // becomes "0".
        if (IsDigit(character) && completion.label.size() < kMaxLabelDigits) {
            completion.label += character;
        }
    }
    if (completion.label.empty()) {
        completion.label = "0";
    }
    Counted(RunKind::CaptionStart);
    PushCompletion(std::move(completion));
    m_lastMark = RunKind::CaptionStart;
}

// Writes the marks that were left out on the way, too.
void TextFlow::AdvanceCompletion(RunKind mark) {
    // Relies on the marks being consecutive in RunKind, from CaptionStart to CompletionEnd. Ending
    // a completion right after its start writes BodyStart, TailStart and CompletionEnd. Outside a
    // completion the last mark is already the highest, so nothing is written.
    while (m_lastMark < mark) {
        m_lastMark = static_cast<RunKind>(static_cast<int>(m_lastMark) + 1);
        Push(m_lastMark);
    }
}

void TextFlow::FinishFlow(const ParagraphFormat& format) {
    // Has to come first, as the marks it writes are runs of the last paragraph.
    EndCompletion();
    if (m_paragraphRuns > 0) {
        CloseParagraph(format, false, false);
        m_paragraphRuns = 0;
    }
}

}  // namespace richtext
