#pragma once

#include "platform/richtext/document.h"

namespace richtext {

// Collects a document in reading order and keeps it well formed, whatever the order of the calls.
class DocumentBuilder {
public:
    // Line feeds become line breaks; other control characters but tabs are dropped.
    void AddText(std::u16string_view text, const Style& style = {});
    void AddAnsiText(std::string_view text, const Style& style = {});
    void AddLineBreak();
    void AddPageBreak();
    void AddPicture(Picture picture);
    std::size_t AddFont(Font font);

    // Inside a completion this is a line break.
    void EndParagraph(const ParagraphFormat& format = {});
    // Ends the paragraph unless the text stands at the start of a line already.
    void StartNewLine(const ParagraphFormat& format = {});

    void StartCompletion(Party party, std::string_view label);
    void StartBody() { AdvanceCompletion(RunKind::BodyStart); }
    void StartTail() { AdvanceCompletion(RunKind::TailStart); }
    void EndCompletion() { AdvanceCompletion(RunKind::CompletionEnd); }
    bool InCompletion() const { return m_lastMark != RunKind::CompletionEnd; }

    // The format is that of a last paragraph without a paragraph mark.
    Document Finish(const ParagraphFormat& format = {});

private:
    void AddPrintable(std::u16string_view text, const Style& style);
    void AdvanceCompletion(RunKind mark);
    bool ParagraphIsEmpty() const { return m_document.runs.size() == m_firstRun; }

    Document m_document;
    std::size_t m_firstRun = 0;
    RunKind m_lastMark = RunKind::CompletionEnd;
};

}  // namespace richtext
