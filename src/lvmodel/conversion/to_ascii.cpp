#include "lvmodel/conversion/to_ascii.h"

#include <utility>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"

namespace {

using richtext::RunKind;

// The content of a field in its quotes; dots where nothing is filled in.
std::string PadTextField(std::string content) {
    content = richtext::QuotedBody(std::move(content));
    const bool isBlank = WithoutLeading(std::string_view(content).substr(1), " \t\n") == "'";
    return isBlank ? "'..........'" : content;
}

void StartNewLine(std::string& text) {
    if (!text.empty() && !text.ends_with('\n')) {
        text += '\n';
    }
}

void AppendRun(const richtext::Document& document, const richtext::Run& run, std::string& text, LvTextTokens& fields) {
    const int length = static_cast<int>(text.size());
    switch (run.kind) {
        case RunKind::Text: text += Utf16ToAnsi(document.Text(run)); break;
        case RunKind::LineBreak: text += '\n'; break;
        case RunKind::PageBreak: StartNewLine(text); break;
        case RunKind::Picture: text += richtext::kPictureText; break;
        case RunKind::CaptionStart: {
            const richtext::Completion& completion = document.completions[run.index];
            const bool isOwner = completion.party == richtext::Party::Owner;
            fields.push_back({.kind = isOwner ? LvTextToken::Kind::Client : LvTextToken::Kind::Bidder,
                              .name = completion.label,
                              .start = length});
            break;
        }
        case RunKind::BodyStart: fields.back().openQuote = length; break;
        case RunKind::TailStart:
            text.replace(fields.back().openQuote, text.npos, PadTextField(text.substr(fields.back().openQuote)));
            fields.back().closeQuote = static_cast<int>(text.size()) - 1;
            break;
        case RunKind::CompletionEnd: fields.back().end = length - 1; break;
    }
}

bool AppendField(CVunLvTextASCIIBuilder& builder, const richtext::PlainLine& line, LvTextTokens& fields) {
    const char letter = static_cast<char>(line.completion.party);
    if (!builder.AddText(line.caption + line.body + line.tail, letter, line.completion.label) || !builder.Finish()) {
        return false;
    }
    // The builder takes the first two quotes, which are the wrong ones behind or around an apostrophe.
    if (line.caption.find('\'') != std::string::npos || line.body.find('\'', 1) + 1 < line.body.size()) {
        LvTextToken& field = fields.back();
        field.openQuote = field.start + static_cast<int>(line.caption.size());
        field.closeQuote = field.end - static_cast<int>(line.tail.size());
    }
    return true;
}

}  // namespace

void XmlTextToAscii(const richtext::Document& document, chain& ascii, LvTextTokens& fields) {
    std::string& text = ascii.Str();
    text.reserve(text.size() + document.text.size() + document.runs.size());
    // Empty paragraphs are blank lines within a text; before and behind it they are an editor's padding.
    std::size_t blankLines = 0;
    for (const richtext::Paragraph& paragraph : document.paragraphs) {
        if (paragraph.runCount == 0 && !paragraph.endedByBreak) {
            blankLines += text.empty() ? 0 : 1;
            continue;
        }
        text.append(std::exchange(blankLines, 0), '\n');
        for (const richtext::Run& run : document.Runs(paragraph)) {
            AppendRun(document, run, text, fields);
        }
        if (paragraph.endedByBreak) {
            text += '\n';
        } else if (paragraph.terminated) {
            StartNewLine(text);
        }
    }
}

void RtfTextToAscii(std::string_view rtf, chain& ascii, LvTextTokens& fields) {
    if (!IsRtfText(rtf)) {
        ascii += rtf;
        return;
    }
    CVunLvTextASCIIBuilder builder(ascii, fields);
    for (const richtext::PlainLine& line : richtext::ToPlainLines(richtext::ReadRtf(rtf))) {
        if (!(line.isCompletion ? AppendField(builder, line, fields) : builder.AddText(line.text))) {
            return;
        }
        if (!line.endsLine) {
            ascii.Str().pop_back();
        }
    }
}
