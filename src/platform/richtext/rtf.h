// RTF to and from documents.
#pragma once

#include "platform/richtext/document.h"
#include "platform/richtext/text_flow.h"

namespace richtext {

// Never fails: of damaged RTF it keeps all the text there is.
// A completion is a bookmark "TA<n>" or "TB<n>" with its body in a bookmark "Feld<n>".
Document ReadRtf(std::string_view rtf);

// Writes paragraphs, alignment, breaks, bold, italic, underline, pictures and completions. Empty for an empty document.
std::string WriteRtf(const Document& document);

// Writes RTF straight from a reader's calls, as WriteRtf() writes the document that the same calls build.
class RtfFlow final : public TextFlow {
public:
    RtfFlow() = default;
    // Room for that many bytes of RTF behind its head is taken when it is begun, so that it need not grow.
    explicit RtfFlow(std::size_t expectedSize) : m_expectedSize(expectedSize) {}

    std::string Finish();

private:
    void PushText(std::u16string_view text, const Style& style) override;
    void PushUtf8Text(std::string_view text, const Style& style) override;
    void PushMark(RunKind kind) override;
    void PushPicture(Picture picture) override;
    void PushCompletion(Completion completion) override;
    void PopLineBreak() override { m_pendingBreak = false; }
    void CloseParagraph(const ParagraphFormat& format, bool endedByBreak, bool terminated) override;

    // Ends the text run and writes a line break once another run follows it.
    void BeforeRun();
    void EndText();
    // The RTF, begun with its head at the first thing written.
    std::string& Out() {
        if (m_rtf.empty()) {
            Begin();
        }
        return m_rtf;
    }
    void Begin();

    std::string m_rtf;
    std::size_t m_expectedSize = 0;
    std::size_t m_paragraphStart = 0;  // where its alignment goes, which is known at its end
    Style m_textStyle;
    Completion m_completion;
    Alignment m_alignment = Alignment::Left;
    bool m_inText = false;        // the last run is a text, which may go on
    bool m_pendingBreak = false;  // a line break may still be taken back
};

}  // namespace richtext
