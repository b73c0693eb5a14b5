/*
 * Writes a document read from markup or RTF as plain text with its fields. Markup documents go run
 * by run through AsciiLines, which also serves the direct flow; RTF is first split into plain
 * lines, which a builder appends together with their fields. Both ways add to the caller's text
 * and fields.
 */
#include "lvmodel/conversion/to_ascii.h"

#include "lvmodel/conversion/ascii_flow.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"

namespace {

using richtext::RunKind;

bool AppendField(CVunLvTextASCIIBuilder& builder, const richtext::PlainLine& line, LvTextTokens& fields) {
    const char letter = static_cast<char>(line.completion.party);
    if (!builder.AddText(line.caption + line.body + line.tail, letter, line.completion.label) || !builder.Finish()) {
        return false;
    }
    // The builder takes the first two quotes, which are the wrong ones behind or around an apostrophe.
    if (line.caption.find('\'') != std::string::npos || line.body.find('\'', 1) + 1 < line.body.size()) {
        LvTextToken& field = fields.back();
        field.openQuote = field.start + static_cast<int>(line.caption.size());
        // The end is inclusive: with start 10, end 19, a caption of 4 characters and a tail of 2,
        // the quotes are at 14 and 17.
        field.closeQuote = field.end - static_cast<int>(line.tail.size());
    }
    return true;
}

}  // namespace

void XmlTextToAscii(const richtext::Document& document, chain& ascii, LvTextTokens& fields) {
    ascii.Str().reserve(ascii.Str().size() + document.text.size() + document.runs.size());
    AsciiLines lines(ascii, fields);
    for (const richtext::Paragraph& paragraph : document.paragraphs) {
        // Paragraphs "a", an empty one and "b", all terminated, give "a\n\nb\n".
        if (paragraph.runCount == 0 && !paragraph.endedByBreak) {
            lines.SkipEmptyParagraph();
            continue;
        }
        lines.StartParagraph();
        for (const richtext::Run& run : document.Runs(paragraph)) {
            if (run.kind == RunKind::Text) {
                lines.AppendText(document.Text(run));
            } else {
                const bool starts = run.kind == RunKind::CaptionStart;
                lines.AppendRun(run.kind, starts ? &document.completions[run.index] : nullptr);
            }
        }
        lines.EndParagraph(paragraph.endedByBreak, paragraph.terminated);
    }
}

richtext::Formatting RtfTextToAscii(std::string_view rtf, chain& ascii, LvTextTokens& fields) {
    if (!IsRtfText(rtf)) {
        ascii += rtf;
        return richtext::Formatting::None;
    }
    CVunLvTextASCIIBuilder builder(ascii, fields);
    const richtext::Document document = richtext::ReadRtf(rtf);
    for (const richtext::PlainLine& line : richtext::ToPlainLines(document)) {
        // A refused line ends the conversion; what was appended before it stays.
        if (!(line.isCompletion ? AppendField(builder, line, fields) : builder.AddText(line.text))) {
            return document.formatting;
        }
        if (!line.endsLine) {
            // The builder has ended the line, but the next piece, such as a field behind "Typ ",
            // belongs on the same one.
            ascii.Str().pop_back();
        }
    }
    return document.formatting;
}
