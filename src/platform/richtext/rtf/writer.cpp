/*
 * Produces RTF along two routes that share the helpers at the top. WriteRtf() walks a finished
 * document, while RtfFlow gets its runs one at a time through the Push methods and appends each as
 * it arrives. The flow therefore carries state between calls: whether a text group is still open
 * and in which style, a line break not yet written, the current completion, and where the current
 * paragraph began. Begin() sets the head and Finish() closes the outermost group that the head
 * opened.
 */
#include <array>
#include <cstdint>
#include <utility>

#include "platform/os/code_page.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace richtext {
namespace {

constexpr std::string_view kHead = kOwnRtfHead;
// Indexed by the value of Alignment, so the order here has to match the order of its enumerators.
// The space ends the control word and is no part of the text.
constexpr std::string_view kAlignments[] = {"\\ql ", "\\qr ", "\\qc ", "\\qj "};
constexpr std::size_t kPictureBytesPerLine = 64;

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The casts matter where char is signed: the byte 0xE9 would be a negative index, but as unsigned
// 233 it gives 14 and 9, hence "e9".
void WriteHex(std::string& rtf, char byte) {
    rtf += kHexDigits[static_cast<unsigned char>(byte) / 16];
    rtf += kHexDigits[static_cast<unsigned char>(byte) % 16];
}

// Takes one UTF-16 unit, so a surrogate pair comes in two calls.
void WriteCharacter(std::string& rtf, char16_t character) {
    if (character == u'\t') {
        rtf += "\\tab ";
    } else if (character < 0x80) {
        const auto ascii = static_cast<char>(character);
        if (IsRtfSyntax(ascii)) {
            rtf += '\\';
        }
        rtf += ascii;
    } else {
        const char nearest = UnicodeToAnsi(character);
        if (AnsiToUnicode(nearest) != character) {
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(character));
        }
        rtf += "\\'";
        WriteHex(rtf, nearest);
    }
}

// The ASCII characters that RTF holds as they stand: all but tab, backslash and braces.
constexpr auto kAsTheyStand = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 0x80; ++byte) {
        table[byte] = byte != '\t' && !IsRtfSyntax(static_cast<char>(byte));
    }
    return table;
}();

// The first character from `position` on that does not stand as it is, or the size.
std::size_t EndOfStanding(std::string_view text, std::size_t position) {
    // The two predicates must accept the same bytes, as either may decide where the search stops.
    return FindByte(
        text, position,
        [](auto bytes) {
            // The high bit marks what is not ASCII, a comparison each the tab and RTF's syntax.
            return _mm_or_si128(bytes, BytesEqualTo(bytes, '\t', '\\', '{', '}'));
        },
        [](char c) { return !kAsTheyStand[static_cast<unsigned char>(c)]; });
}

// As its UTF-16 units would be written.
void WriteUtf8Characters(std::string& rtf, std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        position = EndOfStanding(text, position);
        rtf.append(text, start, position - start);
        if (position == text.size()) {
            return;
        }
        // Decoding moves `position` past the character, which is what carries the loop forward.
        // Tabs and braces come this way as well; the test for 0x80 below keeps them from the \'hh
        // shortcut, so that WriteCharacter() can escape them.
        const char32_t code = DecodeUtf8(text, position);
        // A character of Windows-1252, as WriteCharacter() writes it without looking for the nearest.
        if (const int byte = code >= 0x80 ? ExactAnsiByte(code) : -1; byte >= 0) {
            const char escape[] = {'\\', '\'', kHexDigits[byte / 16], kHexDigits[byte % 16]};
            rtf.append(escape, sizeof escape);
        } else if (code < 0x10000) {
            WriteCharacter(rtf, static_cast<char16_t>(code));
        } else {
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D and
            // whose lower ten give 0xDE00. The low half can be taken from `code` itself, since
            // subtracting 0x10000 leaves those ten bits unchanged.
            WriteCharacter(rtf, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            WriteCharacter(rtf, static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
}

// A text run is a group where it is styled.
void StartText(std::string& rtf, const Style& style) {
    // Bold and italic give "{\b\i ". Without the space, letters of the text would be read as part
    // of the last control word.
    if (style.IsStyled()) {
        rtf += '{';
        rtf += style.bold ? "\\b" : "";
        rtf += style.italic ? "\\i" : "";
        rtf += style.underline ? "\\ul" : "";
        rtf += ' ';
    }
}

void EndText(std::string& rtf, const Style& style) {
    rtf += style.IsStyled() ? "}" : "";
}

void WritePicture(std::string& rtf, const Picture& picture) {
    // Other formats are replaced by a fixed text, which is appended without escaping.
    if (picture.format != PictureFormat::Jpeg && picture.format != PictureFormat::Png) {
        rtf += kPictureText;
        return;
    }
    rtf += picture.format == PictureFormat::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    if (picture.width > 0 && picture.height > 0) {
        rtf += "\\picwgoal" + std::to_string(picture.width) + "\\pichgoal" + std::to_string(picture.height);
    }
    for (std::size_t index = 0; index < picture.bytes.size(); ++index) {
        // The line end before the first byte also ends the control word. Without it, leading
        // hexadecimal digits would be read as the parameter of \pngblip or would lengthen the
        // number after \pichgoal.
        rtf += index % kPictureBytesPerLine == 0 ? "\n" : "";
        WriteHex(rtf, picture.bytes[index]);
    }
    rtf += '}';
}

// Any run but a text or a picture; the completion is the one that the last caption started.
void WriteMark(std::string& rtf, RunKind kind, const Completion& completion) {
    // The label becomes part of the bookmark's name: an owner's caption labelled 12 gives
    // "{\*\bkmkstart TA12}". Start and end match only if both are written with the same
    // completion.
    const auto bookmark = [&](std::string_view keyword, std::string_view name) {
        rtf.append("{\\*\\").append(keyword).append(" ").append(name).append(completion.label).append("}");
    };
    const std::string_view name = completion.party == Party::Owner ? "TA" : "TB";
    switch (kind) {
        case RunKind::LineBreak: rtf += "\\line\n"; break;
        case RunKind::PageBreak: rtf += "\\page\n"; break;
        case RunKind::CaptionStart: bookmark("bkmkstart", name); break;
        case RunKind::BodyStart: bookmark("bkmkstart", "Feld"); break;
        case RunKind::TailStart: bookmark("bkmkend", "Feld"); break;
        case RunKind::CompletionEnd: bookmark("bkmkend", name); break;
        case RunKind::Text:
        case RunKind::Picture: break;
    }
}

// Writes the paragraph's alignment where it changes, then the paragraph.
void WriteParagraph(std::string& rtf, Alignment& alignment, const ParagraphFormat& format, std::string_view runs,
                    bool terminated) {
    // No paragraph resets its formatting, so in RTF an alignment stays in force after \par and has
    // to be written again only when it differs.
    if (format.alignment != alignment) {
        alignment = format.alignment;
        rtf += kAlignments[static_cast<int>(alignment)];
    }
    rtf += runs;
    rtf += terminated ? "\\par\n" : "";
}

}  // namespace

std::string WriteRtf(const Document& document) {
    if (document.IsEmpty()) {
        return {};
    }
    std::string rtf;
    rtf.reserve(kHead.size() + document.text.size() + document.runs.size() * 16);
    rtf = kHead;
    // Left is what RTF assumes at the start, so leading left-aligned paragraphs get no control
    // word.
    Alignment alignment = Alignment::Left;
    std::string runs;
    // Declared outside the loops because the later marks of a completion carry no index that is
    // read here, and may stand in a later paragraph than its caption.
    Completion completion;
    for (const Paragraph& paragraph : document.paragraphs) {
        runs.clear();
        for (const Run& run : document.Runs(paragraph)) {
            if (run.kind == RunKind::Text) {
                StartText(runs, run.style);
                for (const char16_t character : document.Text(run)) {
                    WriteCharacter(runs, character);
                }
                EndText(runs, run.style);
            } else if (run.kind == RunKind::Picture) {
                WritePicture(runs, document.pictures[run.index]);
            } else {
                if (run.kind == RunKind::CaptionStart) {
                    completion = document.completions[run.index];
                }
                WriteMark(runs, run.kind, completion);
            }
        }
        WriteParagraph(rtf, alignment, paragraph.format, runs, paragraph.terminated);
    }
    rtf += '}';
    return rtf;
}

void RtfFlow::Begin() {
    m_rtf.reserve(kHead.size() + m_expectedSize);
    m_rtf = kHead;
    m_paragraphStart = m_rtf.size();
}

// Clearing the flag as it is read makes a second call write nothing, so callers need not know
// whether a group is open. The qualified call is needed because this method hides the free
// function of the same name.
void RtfFlow::EndText() {
    if (std::exchange(m_inText, false)) {
        richtext::EndText(Out(), m_textStyle);
    }
}

// Texts of the same style side by side are one run.
void RtfFlow::PushUtf8Text(std::string_view text, const Style& style) {
    // The group stays open after the text, so a following text of equal style is simply appended
    // to it. Whatever else comes next has to go through BeforeRun(), which closes it.
    if (!m_inText || style != m_textStyle) {
        BeforeRun();
        StartText(Out(), style);
        m_inText = true;
        m_textStyle = style;
    }
    WriteUtf8Characters(Out(), text);
}

void RtfFlow::PushText(std::u16string_view text, const Style& style) {
    PushUtf8Text(Utf16ToUtf8(text), style);
}

// The text group is closed first, so that the break stands outside the styled group that preceded
// it.
void RtfFlow::BeforeRun() {
    EndText();
    if (std::exchange(m_pendingBreak, false)) {
        WriteMark(Out(), RunKind::LineBreak, m_completion);
    }
}

void RtfFlow::PushMark(RunKind kind) {
    BeforeRun();
    if (kind == RunKind::LineBreak) {
        // A break is held until the next run or the paragraph's end, so it is not yet in the
        // output if StartNewLine() takes it back. Of two breaks in a row, BeforeRun() writes the
        // first and the second waits.
        m_pendingBreak = true;
    } else {
        WriteMark(Out(), kind, m_completion);
    }
}

void RtfFlow::PushPicture(Picture picture) {
    BeforeRun();
    WritePicture(Out(), picture);
}

void RtfFlow::PushCompletion(Completion completion) {
    BeforeRun();
    m_completion = std::move(completion);
    WriteMark(Out(), RunKind::CaptionStart, m_completion);
}

// As WriteParagraph() writes it: the alignment goes before the paragraph where it changes.
void RtfFlow::CloseParagraph(const ParagraphFormat& format, bool, bool terminated) {
    BeforeRun();
    std::string& rtf = Out();
    if (format.alignment != m_alignment) {
        m_alignment = format.alignment;
        // The format is known only when the paragraph ends, by which time its runs are written, so
        // the control word is inserted in front of them. This lengthens the string, and the start
        // of the next paragraph is therefore taken from its size afterwards.
        rtf.insert(m_paragraphStart, kAlignments[static_cast<int>(m_alignment)]);
    }
    rtf += terminated ? "\\par\n" : "";
    m_paragraphStart = rtf.size();
}

std::string RtfFlow::Finish() {
    FinishFlow({});
    // A flow that wrote nothing yields an empty string, as WriteRtf() does for an empty document,
    // and not a lone brace.
    if (!m_rtf.empty()) {
        m_rtf += '}';
    }
    return std::move(m_rtf);
}

}  // namespace richtext
