#pragma once

#include "platform/richtext/text_flow.h"

namespace richtext {

// Collects a document in reading order and keeps it well formed, whatever the order of the calls.
class DocumentBuilder final : public TextFlow {
public:
    std::size_t AddFont(Font font);
    // Room for that many units of text, where the caller knows how many there can be.
    void ReserveText(std::size_t units) { m_document.text.reserve(units); }

    // The format is that of a last paragraph without a paragraph mark.
    Document Finish(const ParagraphFormat& format = {});

private:
    void PushText(std::u16string_view text, const Style& style) override;
    void PushUtf8Text(std::string_view text, const Style& style) override;
    void PushMark(RunKind kind) override;
    void PushPicture(Picture picture) override;
    void PushCompletion(Completion completion) override;
    void PopLineBreak() override;
    void CloseParagraph(const ParagraphFormat& format, bool endedByBreak, bool terminated) override;

    Document m_document;
    std::size_t m_firstRun = 0;
};

}  // namespace richtext
