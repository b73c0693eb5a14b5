#include <algorithm>

#include "base/base64.h"
#include "platform/os/code_page.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain.h"

namespace richtext {
namespace {

constexpr std::u16string_view kParagraphTags[] = {u"<p>", u"<p style=\"text-align:right;\">",
                                                  u"<p style=\"text-align:center;\">",
                                                  u"<p style=\"text-align:justify;\">"};
constexpr std::u16string_view kPictureTypes[] = {u"", u"image/jpeg", u"image/png", u"image/gif"};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsXmlCharacter(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit)) {
        return index + 1 < text.size() && IsLowSurrogate(text[index + 1]);
    }
    if (IsLowSurrogate(unit)) {
        return index > 0 && IsHighSurrogate(text[index - 1]);
    }
    return unit < 0xFFFE && (unit >= u' ' || unit == u'\t' || unit == u'\n');
}

class Writer {
public:
    Writer(std::u16string& markup, const Document& document, MarkupContent content)
        : m_markup(markup), m_document(document), m_content(content) {}

    void Write() {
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
                m_markup += u"<br/>";
            }
        }
        CloseText();
    }

private:
    bool HoldsCompletions() const { return m_content == MarkupContent::Detail || m_content == MarkupContent::Outline; }

    bool IsCutByCompletion(const Paragraph& paragraph) const {
        const std::span<const Run> runs = m_document.Runs(paragraph);
        return HoldsCompletions() && std::ranges::find(runs, RunKind::CaptionStart, &Run::kind) != runs.end();
    }

    void OpenText() {
        if (HoldsCompletions() && !m_inText && !m_inCompletion) {
            m_markup += m_content == MarkupContent::Detail ? u"<Text>" : u"<TextOutlTxt>";
            m_inText = true;
        }
    }

    void CloseText() {
        if (m_inText) {
            m_markup += m_content == MarkupContent::Detail ? u"</Text>" : u"</TextOutlTxt>";
            m_inText = false;
        }
    }

    void WriteParagraph(const Paragraph& paragraph) {
        OpenText();
        m_markup += kParagraphTags[static_cast<int>(paragraph.format.alignment)];
        m_inParagraph = true;
        WriteRuns(paragraph);
        m_inParagraph = false;
        m_markup += u"</p>";
    }

    void WriteRuns(const Paragraph& paragraph) {
        const std::span<const Run> runs = m_document.Runs(paragraph);
        for (const Run& run : runs) {
            if (run.kind < RunKind::CaptionStart) {
                OpenText();
                WriteContent(run, &run == &runs.front());
            } else if (HoldsCompletions()) {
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
            m_markup += u"<br/>";
        }
    }

    void WriteSpan(std::u16string_view text, const Style& style = {}) {
        if (style.bold || style.italic || style.underline) {
            m_markup += u"<span style=\"";
            m_markup += style.bold ? u"font-weight:bold;" : u"";
            m_markup += style.italic ? u"font-style:italic;" : u"";
            m_markup += style.underline ? u"text-decoration:underline;" : u"";
            m_markup += u"\">";
        } else {
            m_markup += u"<span>";
        }
        AppendXmlEscaped(m_markup, text);
        m_markup += u"</span>";
    }

    void WritePicture(const Picture& picture) {
        const bool allowed = m_content == MarkupContent::Detail || m_content == MarkupContent::Formatted;
        if (!allowed || m_inCompletion || picture.format == PictureFormat::Other) {
            WriteSpan(AnsiToUtf16(kPictureText));
            return;
        }
        // The schema spells the element differently inside and outside a paragraph.
        const std::u16string_view name = m_inParagraph ? u"image" : u"Image";
        m_markup.append(u"<").append(name).append(u" Type=\"").append(kPictureTypes[static_cast<int>(picture.format)]);
        m_markup.append(u"\" Encoding=\"base64\">").append(AnsiToUtf16(VunStrBase64Encode(picture.bytes)));
        m_markup.append(u"</").append(name).append(u">");
    }

    void WriteCompletionMark(const Run& mark) {
        switch (mark.kind) {
            case RunKind::CaptionStart: {
                const Completion& completion = m_document.completions[mark.index];
                CloseText();
                AppendCompletionTag(m_markup, completion.party, completion.label);
                m_markup += u"<ComplCaption>";
                m_inCompletion = true;
                break;
            }
            case RunKind::BodyStart: m_markup += u"</ComplCaption><ComplBody>"; break;
            case RunKind::TailStart: m_markup += u"</ComplBody><ComplTail>"; break;
            default:
                m_markup += u"</ComplTail></TextComplement>";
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

    std::u16string& m_markup;
    const Document& m_document;
    MarkupContent m_content;
    bool m_inText = false;
    bool m_inParagraph = false;
    bool m_inCompletion = false;
};

}  // namespace

void AppendMarkup(std::u16string& markup, const Document& document, MarkupContent content) {
    Writer(markup, document, content).Write();
}

void AppendXmlEscaped(std::u16string& markup, std::u16string_view text) {
    std::size_t copied = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        std::u16string_view replacement;
        switch (text[index]) {
            case u'&': replacement = u"&amp;"; break;
            case u'<': replacement = u"&lt;"; break;
            case u'>': replacement = u"&gt;"; break;
            case u'"': replacement = u"&quot;"; break;
            case u'\'': replacement = u"&#x27;"; break;
            default:
                if (IsXmlCharacter(text, index)) {
                    continue;
                }
        }
        markup.append(text.substr(copied, index - copied)).append(replacement);
        copied = index + 1;
    }
    markup += text.substr(copied);
}

void AppendCompletionTag(std::u16string& markup, Party party, std::string_view label) {
    markup += u"<TextComplement MarkLbl=\"";
    AppendXmlEscaped(markup, AnsiToUtf16(label));
    markup += party == Party::Owner ? u"\" Kind=\"Owner\">" : u"\" Kind=\"Bidder\">";
}

}  // namespace richtext
