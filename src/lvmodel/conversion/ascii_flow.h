// The plain form of a text, written run by run as a flow or a document gives them.
#pragma once

#include "lvmodel/values/text.h"
#include "platform/richtext/text_flow.h"

// Lines separated by line feeds, with fields. Appends.
class AsciiLines {
public:
    AsciiLines(chain& ascii, LvTextTokens& fields) : m_text(ascii.Str()), m_fields(fields) {}

    // Empty paragraphs are blank lines within a text; before and behind it they are an editor's padding.
    void SkipEmptyParagraph() { m_blankLines += m_text.empty() ? 0 : 1; }
    void StartParagraph();
    void AppendText(std::u16string_view text);
    void AppendUtf8Text(std::string_view text);
    // Any other run.
    void AppendRun(richtext::RunKind kind, const richtext::Completion* completion = nullptr);
    void EndParagraph(bool endedByBreak, bool terminated);

private:
    std::string& m_text;
    LvTextTokens& m_fields;
    std::size_t m_blankLines = 0;
};

// Reads a text straight into its plain form, as XmlTextToAscii() gives it of the document that the same calls build.
class AsciiFlow final : public richtext::TextFlow {
public:
    AsciiFlow(chain& ascii, LvTextTokens& fields) : m_lines(ascii, fields) {}

    void Finish() { FinishFlow({}); }

private:
    void PushText(std::u16string_view text, const richtext::Style& style) override;
    void PushUtf8Text(std::string_view text, const richtext::Style& style) override;
    void PushMark(richtext::RunKind kind) override;
    void PushPicture(richtext::Picture picture) override;
    void PushCompletion(richtext::Completion completion) override;
    void PopLineBreak() override { m_pendingBreak = false; }
    void CloseParagraph(const richtext::ParagraphFormat& format, bool endedByBreak, bool terminated) override;

    // Starts the paragraph with its first run, and writes a line break once another run follows it.
    void BeforeRun();

    AsciiLines m_lines;
    bool m_paragraphStarted = false;
    bool m_pendingBreak = false;  // a line break may still be taken back
};
