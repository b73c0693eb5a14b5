// The rules by which a reader's calls, in reading order and in any order, become well-formed paragraphs of runs.
// What becomes of the runs is the derived class's: a document, plain lines or RTF.
#pragma once

#include <string>

#include "platform/richtext/document.h"

namespace richtext {

class TextFlow {
public:
    virtual ~TextFlow() = default;

    // Line feeds become line breaks; other control characters but tabs are dropped. False where one was dropped that
    // is no carriage return.
    bool AddText(std::u16string_view text, const Style& style = {});
    bool AddUtf8Text(std::string_view text, const Style& style = {});
    void AddAnsiText(std::string_view text, const Style& style = {});
    // A text that its reader knows to hold no control character but tabs, which need no look.
    void AddCheckedUtf8Text(std::string_view text, const Style& style = {}) {
        if (!text.empty()) {
            NoteStyle(text, style);
            Counted(RunKind::Text);
            PushUtf8Text(text, style);
        }
    }
    void AddLineBreak() { Push(RunKind::LineBreak); }
    void AddPageBreak() { Push(RunKind::PageBreak); }
    void AddPicture(Picture picture);

    // Inside a completion this is a line break.
    void EndParagraph(const ParagraphFormat& format = {});
    // Ends the paragraph unless the text stands at the start of a line already.
    void StartNewLine(const ParagraphFormat& format = {});

    void StartCompletion(Party party, std::string_view label);
    void StartBody() { AdvanceCompletion(RunKind::BodyStart); }
    void StartTail() { AdvanceCompletion(RunKind::TailStart); }
    void EndCompletion() { AdvanceCompletion(RunKind::CompletionEnd); }
    bool InCompletion() const { return m_lastMark != RunKind::CompletionEnd; }

    // A reader says so of formatting that reaches the flow as plain runs, such as the cells of a table.
    void NoteFormatting(Formatting formatting) { m_formatting |= formatting; }
    // The formatting of the runs so far, and what the reader noted: bold, italic and underline only where they
    // concern a character that shows.
    Formatting FoundFormatting() const { return m_formatting; }

protected:
    // Ends an open completion and the last paragraph, which gets no paragraph mark.
    void FinishFlow(const ParagraphFormat& format);

    // Each run as it comes. A text is printable and not empty.
    virtual void PushText(std::u16string_view text, const Style& style) = 0;
    virtual void PushUtf8Text(std::string_view text, const Style& style) = 0;
    // The breaks and the marks of a completion but its start.
    virtual void PushMark(RunKind kind) = 0;
    virtual void PushPicture(Picture picture) = 0;
    virtual void PushCompletion(Completion completion) = 0;
    // Takes back the last run of the paragraph, a line break.
    virtual void PopLineBreak() = 0;
    // `endedByBreak`: the paragraph mark stands for a line break, taken back before. `terminated`: false for the last
    // paragraph without a paragraph mark.
    virtual void CloseParagraph(const ParagraphFormat& format, bool endedByBreak, bool terminated) = 0;

private:
    template <class Char>
    bool AddControlled(std::basic_string_view<Char> text, const Style& style);
    template <class Char>
    void NoteStyle(std::basic_string_view<Char> text, const Style& style) {
        if (style.IsStyled()) {
            NoteShownStyle(text, style);
        }
    }
    void NoteShownStyle(std::string_view text, const Style& style);
    void NoteShownStyle(std::u16string_view text, const Style& style);
    void Counted(RunKind kind) {
        ++m_paragraphRuns;
        m_lastRun = kind;
    }
    void Push(RunKind kind);
    void AdvanceCompletion(RunKind mark);

    std::size_t m_paragraphRuns = 0;
    RunKind m_lastRun = RunKind::Text;
    RunKind m_lastMark = RunKind::CompletionEnd;
    Formatting m_formatting = Formatting::None;
    std::u16string m_ansiUnits;  // the last ANSI text as UTF-16, kept so that each text needs no string of its own
};

}  // namespace richtext
