/*
 * Turns a stream of text runs, marks and completions into ANSI text with line feeds, and notes
 * where in it each completion lies. The flow tracks whether the paragraph has begun and holds a
 * line break back until it is known to stand; the line writer appends the characters and keeps the
 * fields. Text and fields belong to the caller and must grow together, since the fields hold
 * offsets into the text.
 */
#include "lvmodel/conversion/ascii_flow.h"

#include <utility>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/richtext/plain.h"

namespace {

using richtext::RunKind;

// The content of a field in its quotes; dots where nothing is filled in.
std::string PadTextField(std::string content) {
    content = richtext::QuotedBody(std::move(content));
    // Behind the opening quote, a body of two spaces leaves just the closing quote once blanks are
    // skipped, so it becomes dots.
    const bool isBlank = WithoutLeading(std::string_view(content).substr(1), " \t\n") == "'";
    return isBlank ? "'..........'" : content;
}

void StartNewLine(std::string& text) {
    if (!text.empty() && !text.ends_with('\n')) {
        text += '\n';
    }
}

}  // namespace

void AsciiLines::StartParagraph() {
    // Blank lines are written when a further paragraph starts, so those at the end of the text are
    // dropped.
    if (m_blankLines > 0) {
        m_text.append(std::exchange(m_blankLines, 0), '\n');
    }
}

void AsciiLines::AppendText(std::u16string_view text) {
    m_text += Utf16ToAnsi(text);
}

void AsciiLines::AppendUtf8Text(std::string_view text) {
    AppendUtf8AsAnsi(m_text, text);
}

// CaptionStart needs a completion, and the later marks of a completion change the last field, so
// its caption must come first. End positions are inclusive: in an empty text, caption "Typ ", a
// body of two spaces and tail " mm" give start 0, openQuote 4, closeQuote 15 and end 18.
void AsciiLines::AppendRun(RunKind kind, const richtext::Completion* completion) {
    const int length = static_cast<int>(m_text.size());
    switch (kind) {
        case RunKind::Text: break;
        case RunKind::LineBreak: m_text += '\n'; break;
        case RunKind::PageBreak: StartNewLine(m_text); break;
        case RunKind::Picture: m_text += richtext::kPictureText; break;
        case RunKind::CaptionStart: {
            const bool isOwner = completion->party == richtext::Party::Owner;
            m_fields.push_back({.kind = isOwner ? LvTextToken::Kind::Client : LvTextToken::Kind::Bidder,
                                .name = completion->label,
                                .start = length});
            break;
        }
        case RunKind::BodyStart: m_fields.back().openQuote = length; break;
        case RunKind::TailStart: {
            LvTextToken& field = m_fields.back();
            m_text.replace(field.openQuote, m_text.npos, PadTextField(m_text.substr(field.openQuote)));
            // The padding may have changed the length, so the one taken on entry no longer holds
            // here.
            field.closeQuote = static_cast<int>(m_text.size()) - 1;
            break;
        }
        case RunKind::CompletionEnd: m_fields.back().end = length - 1; break;
    }
}

void AsciiLines::EndParagraph(bool endedByBreak, bool terminated) {
    if (endedByBreak) {
        m_text += '\n';
    } else if (terminated) {
        StartNewLine(m_text);
    }
}

void AsciiFlow::BeforeRun() {
    if (!std::exchange(m_paragraphStarted, true)) {
        m_lines.StartParagraph();
    }
    if (std::exchange(m_pendingBreak, false)) {
        m_lines.AppendRun(RunKind::LineBreak);
    }
}

void AsciiFlow::PushText(std::u16string_view text, const richtext::Style&) {
    BeforeRun();
    m_lines.AppendText(text);
}

void AsciiFlow::PushUtf8Text(std::string_view text, const richtext::Style&) {
    BeforeRun();
    m_lines.AppendUtf8Text(text);
}

void AsciiFlow::PushMark(RunKind kind) {
    BeforeRun();
    if (kind == RunKind::LineBreak) {
        // Of two breaks in a row, BeforeRun() has just written the first; the second waits, as
        // PopLineBreak() may still cancel it.
        m_pendingBreak = true;
    } else {
        m_lines.AppendRun(kind);
    }
}

void AsciiFlow::PushPicture(richtext::Picture) {
    BeforeRun();
    m_lines.AppendRun(RunKind::Picture);
}

void AsciiFlow::PushCompletion(richtext::Completion completion) {
    BeforeRun();
    m_lines.AppendRun(RunKind::CaptionStart, &completion);
}

// A paragraph that lost its only run, a line break, to its paragraph mark is no empty one.
void AsciiFlow::CloseParagraph(const richtext::ParagraphFormat&, bool endedByBreak, bool terminated) {
    if (!std::exchange(m_paragraphStarted, false)) {
        m_lines.SkipEmptyParagraph();
        return;
    }
    // The break goes before the paragraph's end: "a", a break and a paragraph mark give one line
    // feed, because EndParagraph() then finds the line already ended.
    if (std::exchange(m_pendingBreak, false)) {
        m_lines.AppendRun(RunKind::LineBreak);
    }
    m_lines.EndParagraph(endedByBreak, terminated);
}
