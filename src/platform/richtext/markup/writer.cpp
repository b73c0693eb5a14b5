#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "base/base64.h"
#include "platform/os/code_page.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf/own_rtf.h"

namespace richtext {
namespace {

constexpr std::string_view kParagraphTags[] = {"<p>", "<p style=\"text-align:right;\">",
                                               "<p style=\"text-align:center;\">", "<p style=\"text-align:justify;\">"};
constexpr std::string_view kPictureTypes[] = {"", "image/jpeg", "image/png", "image/gif"};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Windows-1252 holds no surrogates, and only its control characters but tab and line feed are no XML.
constexpr bool IsXmlSpecial(char c) {
    return (static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\n') || c == '&' || c == '<' || c == '>' ||
           c == '"' || c == '\'';
}

// A table, as the last bytes of each text are looked at one by one.
constexpr std::array<bool, 256> kPlainAscii = [] {
    std::array<bool, 256> plain{};
    for (int byte = ' '; byte < 0x80; ++byte) {
        plain[byte] = !IsXmlSpecial(static_cast<char>(byte));
    }
    return plain;
}();

bool IsPlainAscii(char c) {
    return kPlainAscii[static_cast<unsigned char>(c)];
}

#if defined(__SSE2__)
// Sets each byte that is not plain ASCII. Compared as signed bytes, what is not ASCII lies below the blank as the
// controls do.
__m128i NotPlainAscii(__m128i bytes) {
    return _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(' ')), BytesEqualTo(bytes, '&', '<', '>', '"', '\''));
}
#endif

constexpr std::size_t kBlock = 16;

// Copies the plain ASCII at the position to `out`, no more than a block, and moves both past it. A block is stored
// whole, wherever its plain ASCII ends, so `out` needs room for a block.
void CopyPlainAscii(std::string_view text, std::size_t& position, char*& out) {
#if defined(__SSE2__)
    if (text.size() - position >= kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(NotPlainAscii(bytes)));
        const std::size_t plain = found == 0 ? kBlock : static_cast<std::size_t>(std::countr_zero(found));
        position += plain;
        out += plain;
        return;
    }
#endif
    for (const std::size_t end = std::min(position + kBlock, text.size());
         position < end && IsPlainAscii(text[position]);) {
        *out++ = text[position++];
    }
}

constexpr std::size_t kUnitBlock = 8;

// The same for UTF-16, no more than eight units: a block is stored as eight bytes, so `out` needs room for them.
void CopyPlainUnits(std::u16string_view text, std::size_t& position, char*& out) {
#if defined(__SSE2__)
    if (text.size() - position >= kUnitBlock) {
        // Packed with saturation, a unit beyond ASCII becomes a byte that is no plain ASCII either.
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        const __m128i bytes = _mm_packus_epi16(units, units);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(NotPlainAscii(bytes))) & 0xFF;
        const std::size_t plain = found == 0 ? kUnitBlock : static_cast<std::size_t>(std::countr_zero(found));
        position += plain;
        out += plain;
        return;
    }
#endif
    for (const std::size_t end = std::min(position + kUnitBlock, text.size());
         position < end && text[position] < 0x80 && IsPlainAscii(static_cast<char>(text[position]));) {
        *out++ = static_cast<char>(text[position++]);
    }
}

// The entity of a character that stands for markup; nothing for one that XML cannot hold at all.
std::string_view XmlEscapeOf(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\'': return "&#x27;";
        default: return {};
    }
}

constexpr std::size_t kLongestEscape = 6;

// Writes what a character that is no plain ASCII becomes in markup, and returns the end: its UTF-8, its entity, nothing
// for a control character, or a tab or line feed as it is.
char* PutEscaped(char c, char* out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
        return PutAnsiAsUtf8(c, out);
    }
    if (!IsXmlSpecial(c)) {
        *out++ = c;
        return out;
    }
    const std::string_view escape = XmlEscapeOf(c);
    return std::copy(escape.begin(), escape.end(), out);
}

// Appends the text as AppendXmlEscaped does, and tells whether it held a quote.
bool AppendEscaped(std::string& markup, std::u16string_view text) {
    bool quoted = false;
    // Written as UTF-8 through a buffer of its own, as AppendAnsiXmlEscaped does, without a string for each run.
    constexpr std::size_t kLongestUnit = std::max<std::size_t>(kLongestEscape, 4);
    char buffer[256];
    char* out = buffer;
    const auto put = [&out](unsigned byte) { *out++ = static_cast<char>(byte); };
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (static_cast<std::size_t>(std::end(buffer) - out) < kUnitBlock + kLongestUnit) {
            markup.append(buffer, static_cast<std::size_t>(out - buffer));
            out = buffer;
        }
        CopyPlainUnits(text, index, out);
        if (index == text.size()) {
            break;
        }
        const char16_t unit = text[index];
        if (unit < 0x80 && IsPlainAscii(static_cast<char>(unit))) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x80) {
            quoted = quoted || unit == u'"' || unit == u'\'';
            out = PutEscaped(static_cast<char>(unit), out);
        } else if (unit < 0x800) {
            put(0xC0 | (unit >> 6));
            put(0x80 | (unit & 0x3F));
        } else if (IsHighSurrogate(unit)) {
            // A pair goes out as one character; a surrogate without its partner is dropped.
            if (index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
                const char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[++index] - 0xDC00);
                put(0xF0 | (code >> 18));
                put(0x80 | ((code >> 12) & 0x3F));
                put(0x80 | ((code >> 6) & 0x3F));
                put(0x80 | (code & 0x3F));
            }
        } else if (!IsLowSurrogate(unit) && unit < 0xFFFE) {
            put(0xE0 | (unit >> 12));
            put(0x80 | ((unit >> 6) & 0x3F));
            put(0x80 | (unit & 0x3F));
        }
    }
    markup.append(buffer, static_cast<std::size_t>(out - buffer));
    return quoted;
}

bool HasSameLook(const Style& left, const Style& right) {
    return left.bold == right.bold && left.italic == right.italic && left.underline == right.underline;
}

void AppendSpanTag(std::string& markup, const Style& style) {
    if (style.IsStyled()) {
        markup += "<span style=\"";
        markup += style.bold ? "font-weight:bold;" : "";
        markup += style.italic ? "font-style:italic;" : "";
        markup += style.underline ? "text-decoration:underline;" : "";
        markup += "\">";
    } else {
        markup += "<span>";
    }
}

bool KeepsCompletions(MarkupContent content) {
    return content == MarkupContent::Detail || content == MarkupContent::Outline;
}

std::string_view TextTagOf(MarkupContent content) {
    return content == MarkupContent::Detail ? "<Text>" : "<TextOutlTxt>";
}

std::string_view TextEndTagOf(MarkupContent content) {
    return content == MarkupContent::Detail ? "</Text>" : "</TextOutlTxt>";
}

// What an ANSI text held that its markup does not show as it stands.
struct AnsiEscapes {
    bool quoted = false;
    bool controlled = false;  // a control character but a tab
};

// Appends ANSI text as AppendXmlEscaped does.
AnsiEscapes AppendAnsiEscaped(std::string& markup, std::string_view text) {
    AnsiEscapes escapes;
    // Written through a buffer of its own and appended to the markup in pieces: a line has a few characters to
    // replace, and appending each run between them would cost more than the run.
    char buffer[256];
    char* out = buffer;
    for (std::size_t position = 0; position < text.size();) {
        if (static_cast<std::size_t>(std::end(buffer) - out) < kBlock + kLongestEscape) {
            markup.append(buffer, static_cast<std::size_t>(out - buffer));
            out = buffer;
        }
        CopyPlainAscii(text, position, out);
        if (position < text.size() && !IsPlainAscii(text[position])) {
            const char c = text[position++];
            escapes.quoted = escapes.quoted || c == '"' || c == '\'';
            escapes.controlled = escapes.controlled || (static_cast<unsigned char>(c) < ' ' && c != '\t');
            out = PutEscaped(c, out);
        }
    }
    markup.append(buffer, static_cast<std::size_t>(out - buffer));
    return escapes;
}

class Writer {
public:
    Writer(std::string& markup, const Document& document, MarkupContent content)
        : m_markup(markup), m_document(document), m_content(content) {}

    bool Write() {
        const std::vector<Paragraph>& paragraphs = m_document.paragraphs;
        OpenText();
        for (std::size_t index = 0; index < paragraphs.size(); ++index) {
            const Paragraph& paragraph = paragraphs[index];
            if (!IsCutByCompletion(paragraph)) {
                WriteParagraph(paragraph);
                continue;
            }
            // A p cannot reach across a TextComplement, so the runs stand bare. A p behind them starts its own line.
            WriteRuns(paragraph);
            if (paragraph.terminated && (index + 1 == paragraphs.size() || IsCutByCompletion(paragraphs[index + 1]))) {
                OpenText();
                m_markup += "<br/>";
            }
        }
        CloseText();
        return m_asWritten;
    }

private:
    bool HoldsCompletions() const { return KeepsCompletions(m_content); }

    bool IsCutByCompletion(const Paragraph& paragraph) const {
        const std::span<const Run> runs = m_document.Runs(paragraph);
        return HoldsCompletions() && std::ranges::find(runs, RunKind::CaptionStart, &Run::kind) != runs.end();
    }

    void OpenText() {
        if (HoldsCompletions() && !m_inText && !m_inCompletion) {
            m_markup += TextTagOf(m_content);
            m_textStart = m_markup.size();
            m_inText = true;
        }
    }

    void CloseText() {
        if (m_inText) {
            NoteContentSince(m_textStart);
            m_markup += TextEndTagOf(m_content);
            m_inText = false;
        }
    }

    // The DA XML writer closes an element without content in its start tag.
    void NoteContentSince(std::size_t start) { m_asWritten = m_asWritten && m_markup.size() > start; }

    void WriteParagraph(const Paragraph& paragraph) {
        OpenText();
        m_markup += kParagraphTags[static_cast<int>(paragraph.format.alignment)];
        const std::size_t start = m_markup.size();
        m_inParagraph = true;
        WriteRuns(paragraph);
        m_inParagraph = false;
        NoteContentSince(start);
        m_markup += "</p>";
    }

    void WriteRuns(const Paragraph& paragraph) {
        const std::span<const Run> runs = m_document.Runs(paragraph);
        for (const Run& run : runs) {
            if (run.kind < RunKind::CaptionStart) {
                OpenText();
                WriteContent(run, &run == &runs.front());
            } else if (HoldsCompletions()) {
                m_asWritten = false;
                WriteCompletionMark(run);
            } else {
                WriteMissingQuote(run);
            }
        }
    }

    void WriteContent(const Run& run, bool startsParagraph) {
        if (run.kind == RunKind::Text) {
            WriteSpan(m_document.Text(run), run.style);
        } else if (run.kind == RunKind::Picture) {
            WritePicture(m_document.pictures[run.index]);
        } else if (run.kind == RunKind::LineBreak || !startsParagraph) {
            m_markup += "<br/>";
        }
    }

    void WriteSpan(std::u16string_view text, const Style& style = {}) {
        AppendSpanTag(m_markup, style);
        const std::size_t start = m_markup.size();
        // Quotes become references here, while the DA XML writer writes them as they are.
        const bool quoted = AppendEscaped(m_markup, text);
        m_asWritten = m_asWritten && !quoted;
        NoteContentSince(start);
        m_markup += "</span>";
    }

    void WritePicture(const Picture& picture) {
        m_asWritten = false;
        const bool allowed = m_content == MarkupContent::Detail || m_content == MarkupContent::Formatted;
        if (!allowed || m_inCompletion || picture.format == PictureFormat::Other) {
            WriteSpan(AnsiToUtf16(kPictureText));
            return;
        }
        // The schema spells the element differently inside and outside a paragraph.
        const std::string_view name = m_inParagraph ? "image" : "Image";
        m_markup.append("<").append(name).append(" Type=\"").append(kPictureTypes[static_cast<int>(picture.format)]);
        m_markup.append("\" Encoding=\"base64\">").append(VunStrBase64Encode(picture.bytes));
        m_markup.append("</").append(name).append(">");
    }

    void WriteCompletionMark(const Run& mark) {
        switch (mark.kind) {
            case RunKind::CaptionStart: {
                const Completion& completion = m_document.completions[mark.index];
                CloseText();
                AppendCompletionTag(m_markup, completion.party, completion.label);
                m_markup += "<ComplCaption>";
                m_inCompletion = true;
                break;
            }
            case RunKind::BodyStart: m_markup += "</ComplCaption><ComplBody>"; break;
            case RunKind::TailStart: m_markup += "</ComplBody><ComplTail>"; break;
            default:
                m_markup += "</ComplTail></TextComplement>";
                m_inCompletion = false;
                break;
        }
    }

    // Where a completion becomes text, quotes show its body, as in plain text. A mark always has both neighbours.
    void WriteMissingQuote(const Run& mark) {
        if (mark.kind != RunKind::BodyStart && mark.kind != RunKind::TailStart) {
            return;
        }
        const bool opens = mark.kind == RunKind::BodyStart;
        const Run& edge = opens ? (&mark)[1] : (&mark)[-1];
        const std::u16string_view text = edge.kind == RunKind::Text ? m_document.Text(edge) : u"";
        if (opens ? !text.starts_with(u'\'') : !text.ends_with(u'\'')) {
            WriteSpan(u"'");
        }
    }

    std::string& m_markup;
    const Document& m_document;
    MarkupContent m_content;
    bool m_inText = false;
    bool m_inParagraph = false;
    bool m_inCompletion = false;
    std::size_t m_textStart = 0;  // of the content of the open Text or TextOutlTxt
    bool m_asWritten = true;
};

// Writes the markup of RTF in this program's own plain form as its reading goes, as the writer writes the document of
// it: paragraphs of spans and breaks, with no format, picture or completion. Runs of one look are one span, as the
// builder joins them.
class OwnRtfMarkup {
public:
    OwnRtfMarkup(std::string& markup, MarkupContent content) : m_markup(markup), m_content(content) {
        if (KeepsCompletions(m_content)) {
            m_markup += TextTagOf(m_content);
            m_textStart = m_markup.size();
        }
    }

    // Control characters but tabs would be line breaks or nothing: the reader reads those.
    bool Text(std::string_view ansi, const Style& style) {
        StartSpan(style);
        const AnsiEscapes escapes = AppendAnsiEscaped(m_markup, ansi);
        // Quotes become references here, while the DA XML writer writes them as they are.
        m_asWritten = m_asWritten && !escapes.quoted;
        return !escapes.controlled;
    }

    void Tab(const Style& style) {
        StartSpan(style);
        m_markup += '\t';
    }

    void LineBreak() {
        StartParagraph();
        EndSpan();
        m_markup += "<br/>";
    }

    void EndParagraph() {
        StartParagraph();
        EndSpan();
        m_asWritten = m_asWritten && m_markup.size() > m_paragraphStart;
        m_markup += "</p>";
        m_inParagraph = false;
    }

    // True when the DA XML writer would write it as it stands.
    bool Finish() {
        if (m_inParagraph) {
            EndSpan();
            m_markup += "</p>";
        }
        if (KeepsCompletions(m_content)) {
            m_asWritten = m_asWritten && m_markup.size() > m_textStart;
            m_markup += TextEndTagOf(m_content);
        }
        return m_asWritten;
    }

private:
    void StartParagraph() {
        if (!m_inParagraph) {
            m_markup += kParagraphTags[static_cast<int>(Alignment::Left)];
            m_paragraphStart = m_markup.size();
            m_inParagraph = true;
        }
    }

    void StartSpan(const Style& style) {
        StartParagraph();
        if (m_inSpan && HasSameLook(style, m_spanStyle)) {
            return;
        }
        EndSpan();
        AppendSpanTag(m_markup, style);
        m_spanStyle = style;
        m_inSpan = true;
    }

    void EndSpan() {
        if (m_inSpan) {
            m_markup += "</span>";
            m_inSpan = false;
        }
    }

    std::string& m_markup;
    MarkupContent m_content;
    std::size_t m_textStart = 0;
    std::size_t m_paragraphStart = 0;
    Style m_spanStyle;
    bool m_inParagraph = false;
    bool m_inSpan = false;
    bool m_asWritten = true;
};

}  // namespace

std::optional<bool> AppendOwnRtfAsMarkup(std::string& markup, std::string_view rtf, MarkupContent content) {
    const std::size_t size = markup.size();
    OwnRtfMarkup sink(markup, content);
    if (!OwnRtfReader(rtf, sink).Read()) {
        markup.resize(size);
        return std::nullopt;
    }
    return sink.Finish();
}

bool AppendMarkup(std::string& markup, const Document& document, MarkupContent content) {
    return Writer(markup, document, content).Write();
}

void AppendXmlEscaped(std::string& markup, std::u16string_view text) {
    AppendEscaped(markup, text);
}

void AppendAnsiXmlEscaped(std::string& markup, std::string_view text) {
    AppendAnsiEscaped(markup, text);
}

void AppendCompletionTag(std::string& markup, Party party, std::string_view label) {
    markup += "<TextComplement MarkLbl=\"";
    AppendAnsiXmlEscaped(markup, label);
    markup += party == Party::Owner ? "\" Kind=\"Owner\">" : "\" Kind=\"Bidder\">";
}

}  // namespace richtext
