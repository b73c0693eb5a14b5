#include "platform/richtext/document_builder.h"

#include <algorithm>

#include "platform/os/code_page.h"

namespace richtext {
namespace {

constexpr std::size_t kMaxLabelDigits = 9;

bool IsControl(char16_t character) {
    return character < u' ' && character != u'\t';
}

}  // namespace

void DocumentBuilder::AddText(std::u16string_view text, const Style& style) {
    while (!text.empty()) {
        const std::size_t length = std::find_if(text.begin(), text.end(), IsControl) - text.begin();
        AddPrintable(text.substr(0, length), style);
        if (length == text.size()) {
            return;
        }
        if (text[length] == u'\n') {
            AddLineBreak();
        }
        text.remove_prefix(length + 1);
    }
}

void DocumentBuilder::AddAnsiText(std::string_view text, const Style& style) {
    AddText(AnsiToUtf16(text), style);
}

void DocumentBuilder::AddPrintable(std::u16string_view text, const Style& style) {
    if (text.empty()) {
        return;
    }
    std::vector<Run>& runs = m_document.runs;
    if (ParagraphIsEmpty() || runs.back().kind != RunKind::Text || runs.back().style != style) {
        runs.push_back({.kind = RunKind::Text, .style = style, .index = m_document.text.size()});
    }
    runs.back().length += text.size();
    m_document.text += text;
}

void DocumentBuilder::AddLineBreak() {
    m_document.runs.push_back({.kind = RunKind::LineBreak});
}

void DocumentBuilder::AddPageBreak() {
    m_document.runs.push_back({.kind = RunKind::PageBreak});
}

void DocumentBuilder::AddPicture(Picture picture) {
    m_document.runs.push_back({.kind = RunKind::Picture, .index = m_document.pictures.size()});
    m_document.pictures.push_back(std::move(picture));
}

std::size_t DocumentBuilder::AddFont(Font font) {
    m_document.fonts.push_back(std::move(font));
    return m_document.fonts.size() - 1;
}

void DocumentBuilder::EndParagraph(const ParagraphFormat& format) {
    if (InCompletion()) {
        AddLineBreak();
        return;
    }
    m_document.paragraphs.push_back({format, m_firstRun, m_document.runs.size() - m_firstRun});
    m_firstRun = m_document.runs.size();
}

void DocumentBuilder::StartNewLine(const ParagraphFormat& format) {
    if (ParagraphIsEmpty()) {
        return;
    }
    const RunKind last = m_document.runs.back().kind;
    if (InCompletion() && last == m_lastMark) {
        return;
    }
    const bool broken = last == RunKind::LineBreak;
    if (broken) {
        m_document.runs.pop_back();
    }
    EndParagraph(format);
    if (!InCompletion()) {
        m_document.paragraphs.back().endedByBreak = broken;
    }
}

void DocumentBuilder::StartCompletion(Party party, std::string_view label) {
    EndCompletion();
    Completion completion{.party = party};
    for (const char character : label) {
        if (IsDigit(character) && completion.label.size() < kMaxLabelDigits) {
            completion.label += character;
        }
    }
    if (completion.label.empty()) {
        completion.label = "0";
    }
    m_document.runs.push_back({.kind = RunKind::CaptionStart, .index = m_document.completions.size()});
    m_document.completions.push_back(std::move(completion));
    m_lastMark = RunKind::CaptionStart;
}

// Writes the marks that were left out on the way, too.
void DocumentBuilder::AdvanceCompletion(RunKind mark) {
    while (m_lastMark < mark) {
        m_lastMark = static_cast<RunKind>(static_cast<int>(m_lastMark) + 1);
        m_document.runs.push_back({.kind = m_lastMark});
    }
}

Document DocumentBuilder::Finish(const ParagraphFormat& format) {
    EndCompletion();
    if (!ParagraphIsEmpty()) {
        EndParagraph(format);
        m_document.paragraphs.back().terminated = false;
    }
    return std::move(m_document);
}

}  // namespace richtext
