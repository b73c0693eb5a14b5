/*
 * Stores what the text flow pushes as runs in one flat list; characters, pictures and completions
 * sit in containers of their own, which runs refer to by index. Runs from m_firstRun on belong to
 * the open paragraph, and closing it records that range. Finish moves the document out, so it
 * comes last.
 */
#include "platform/richtext/document_builder.h"

#include <utility>

#include "platform/os/code_page.h"

namespace richtext {

void DocumentBuilder::PushText(std::u16string_view text, const Style& style) {
    std::vector<Run>& runs = m_document.runs;
    // The size check must come first: it keeps back() off an empty list and stops a new paragraph
    // from extending the previous one's run.
    if (runs.size() == m_firstRun || runs.back().kind != RunKind::Text || runs.back().style != style) {
        runs.push_back({.kind = RunKind::Text, .style = style, .index = m_document.text.size()});
    }
    runs.back().length += text.size();
    m_document.text += text;
}

void DocumentBuilder::PushUtf8Text(std::string_view text, const Style& style) {
    PushText(Utf8ToUtf16(text), style);
}

void DocumentBuilder::PushMark(RunKind kind) {
    m_document.runs.push_back({.kind = kind});
}

void DocumentBuilder::PushPicture(Picture picture) {
    m_document.runs.push_back({.kind = RunKind::Picture, .index = m_document.pictures.size()});
    m_document.pictures.push_back(std::move(picture));
}

void DocumentBuilder::PushCompletion(Completion completion) {
    m_document.runs.push_back({.kind = RunKind::CaptionStart, .index = m_document.completions.size()});
    m_document.completions.push_back(std::move(completion));
}

void DocumentBuilder::PopLineBreak() {
    // Drops the last run unchecked, so that must be the line break.
    m_document.runs.pop_back();
}

void DocumentBuilder::CloseParagraph(const ParagraphFormat& format, bool endedByBreak, bool terminated) {
    // With m_firstRun at 3 and 5 runs, the paragraph gets runs 3 and 4.
    m_document.paragraphs.push_back({.format = format,
                                     .firstRun = m_firstRun,
                                     .runCount = m_document.runs.size() - m_firstRun,
                                     .terminated = terminated,
                                     .endedByBreak = endedByBreak});
    m_firstRun = m_document.runs.size();
}

std::size_t DocumentBuilder::AddFont(Font font) {
    m_document.fonts.push_back(std::move(font));
    return m_document.fonts.size() - 1;
}

Document DocumentBuilder::Finish(const ParagraphFormat& format) {
    FinishFlow(format);
    m_document.formatting = FoundFormatting();
    return std::move(m_document);
}

}  // namespace richtext
