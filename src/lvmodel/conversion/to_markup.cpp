#include "lvmodel/conversion/to_markup.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lvmodel/conversion/lines.h"
#include "platform/os/code_page.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"

namespace {

using richtext::MarkupContent;
using richtext::Party;

struct SingleTextElement {
    LvTextContext context;
    std::string_view name;
    LvTextPart part;
    MarkupContent content;
};

constexpr SingleTextElement kSingleTextElements[] = {
    {LvTextContext::ChangeOrderReason, "COReas", LvTextPart::Long, MarkupContent::Formatted},
    {LvTextContext::ProjectDescription, "Descrip", LvTextPart::Long, MarkupContent::Formatted},
    {LvTextContext::ArticleOutline, "ArtOutline", LvTextPart::Short, MarkupContent::MultiLine},
    {LvTextContext::GroupLabel, "LblTx", LvTextPart::Short, MarkupContent::MultiLine},
    {LvTextContext::BidderComment, "BidComm", LvTextPart::Short, MarkupContent::MultiLine},
};

template <class Fill>
void AppendElement(std::string& markup, std::string_view name, Fill fill) {
    markup.append("<").append(name).append(">");
    fill();
    markup.append("</").append(name).append(">");
}

// True when the DA XML writer would write the spans as they are: there is one at least, each holds characters, and
// none holds a quote, which the writer writes as it is.
bool AppendXmlSpanText(std::string& markup, std::string_view text, bool closingBreak) {
    bool written = !text.empty() && text.find('"') == text.npos && text.find('\'') == text.npos;
    ForEachLineOf(text, [&](std::string_view line, bool isLast) {
        markup += "<span>";
        const std::size_t start = markup.size();
        richtext::AppendAnsiXmlEscaped(markup, line);
        written = written && markup.size() > start;
        markup += isLast && !closingBreak ? "</span>" : "</span><br/>";
    });
    return written;
}

std::string_view TextElementOf(MarkupContent content) {
    return content == MarkupContent::Detail ? "Text" : "TextOutlTxt";
}

Party PartyOf(const LvTextToken& field) {
    return field.IsBidder() ? Party::Bidder : Party::Owner;
}

// One part of the plain form.
class AsciiPart {
public:
    static constexpr int kLevels = 2;  // below a text: Text, span

    AsciiPart(const LvText& text, LvTextPart part) : m_text(text.Ascii(part)), m_fields(text.Fields(part)) {}

    bool HasCompletionOf(Party party) const { return std::ranges::find(m_fields, party, PartyOf) != m_fields.end(); }

    // True when the DA XML writer would write what was appended as it stands, and it holds no completion. The last
    // line of a text ends with the text: a break there would be an empty line more for every reader.
    bool Append(std::string& markup, MarkupContent content) const {
        if (content != MarkupContent::Detail && content != MarkupContent::Outline) {
            return AppendXmlSpanText(markup, m_text, false);
        }
        bool written = true;
        for (LvTextSegmentIter segment(m_text, m_fields); segment.Next();) {
            if (segment.IsField()) {
                FillXmlTextField(markup, segment.GetToken());
                written = false;
            } else {
                // A completion that follows a line feed begins a line of its own; the line feed that ends the
                // text after the last completion needs no element.
                const std::string_view plain = segment.GetText();
                const bool isLast = plain.data() + plain.size() == m_text.data() + m_text.size();
                if (isLast && plain == "\n") {
                    continue;
                }
                AppendElement(markup, TextElementOf(content), [&] {
                    written = AppendXmlSpanText(markup, plain, !isLast && plain.ends_with('\n')) && written;
                });
            }
        }
        return written;
    }

private:
    void FillXmlTextField(std::string& markup, const LvTextToken& field) const {
        richtext::AppendCompletionTag(markup, PartyOf(field), field.name);
        AppendElement(markup, "ComplCaption", [&] { AppendXmlSpanText(markup, field.GetHead(m_text), false); });
        AppendElement(markup, "ComplBody", [&] { AppendXmlSpanText(markup, field.GetContent(m_text, true), false); });
        AppendElement(markup, "ComplTail", [&] { AppendXmlSpanText(markup, field.GetTail(m_text), false); });
        markup += "</TextComplement>";
    }

    std::string_view m_text;
    std::span<const LvTextToken> m_fields;
};

// One part of the RTF form. Its paragraphs end their lines themselves. RTF in this program's own plain form goes to
// markup as it is read; any other is read into a document first.
class RtfPart {
public:
    static constexpr int kLevels = 3;  // below a text: Text, p, span

    RtfPart(const LvText& text, LvTextPart part) : m_rtf(text.Rtf(part)), m_isRtf(IsRtfText(m_rtf)) {}

    // RTF that went to markup as it was read holds none.
    bool HasCompletionOf(Party party) const {
        return !m_wentStraight && std::ranges::count(Read().completions, party, &richtext::Completion::party) > 0;
    }

    // True when the DA XML writer would write what was appended as it stands.
    bool Append(std::string& markup, MarkupContent content) const {
        if (m_isRtf && !m_document) {
            if (const std::optional<bool> written = richtext::AppendOwnRtfAsMarkup(markup, m_rtf, content)) {
                m_wentStraight = true;
                return *written;
            }
        }
        return richtext::AppendMarkup(markup, Read(), content);
    }

private:
    const richtext::Document& Read() const {
        if (!m_document) {
            m_document = m_isRtf ? richtext::ReadRtf(m_rtf) : richtext::ReadPlain(m_rtf);
        }
        return *m_document;
    }

    std::string_view m_rtf;
    bool m_isRtf;
    mutable bool m_wentStraight = false;
    mutable std::optional<richtext::Document> m_document;
};

// Builds the element of a context from the parts of one form.
template <class Part>
class ElementWriter {
public:
    ElementWriter(const LvText& text, LvTextPart parts, std::vector<gaeb::WrittenText>* written = nullptr)
        : m_text(text), m_parts(parts), m_written(written) {}

    std::string Write(LvTextContext context) {
        if (context == LvTextContext::Description) {
            AppendElement(m_markup, "Description", [&] { AppendDescription(); });
        } else if (context == LvTextContext::AddText) {
            AppendElement(m_markup, "AddText", [&] {
                AppendAddTextPart("OutlineAddText", LvTextPart::Short, MarkupContent::MultiLine);
                AppendAddTextPart("DetailAddText", LvTextPart::Long, MarkupContent::Formatted);
            });
        }
        for (const SingleTextElement& element : kSingleTextElements) {
            if (element.context == context) {
                AppendElement(m_markup, element.name,
                              [&] { Part(m_text, element.part).Append(m_markup, element.content); });
            }
        }
        return std::move(m_markup);
    }

private:
    void AppendDescription() {
        if (m_parts == LvTextPart::Short) {
            AppendOutline();
            return;
        }
        const Part detail(m_text, LvTextPart::Long);
        AppendElement(m_markup, "CompleteText", [&] {
            // Which completions the detail holds is known once it is written; their flags go before it. A text with
            // completions is not in the writer's own form, so no place written moves.
            const std::size_t flagsAt = m_markup.size();
            AppendTextList("DetailTxt", detail, MarkupContent::Detail);
            const bool owner = detail.HasCompletionOf(Party::Owner);
            if (const bool bidder = detail.HasCompletionOf(Party::Bidder); owner || bidder) {
                m_markup.insert(flagsAt, std::string(owner ? "<ComplTSA>Yes</ComplTSA>" : "") +
                                             (bidder ? "<ComplTSB>Yes</ComplTSB>" : ""));
            }
            if (m_parts == LvTextPart::Both) {
                AppendOutline();
            }
        });
    }

    void AppendOutline() {
        AppendElement(m_markup, "OutlineText",
                      [&] { AppendTextList("OutlTxt", Part(m_text, LvTextPart::Short), MarkupContent::Outline); });
    }

    // Other programs expect a text element even where there is no text.
    void AppendTextList(std::string_view name, const Part& part, MarkupContent content) {
        AppendElement(m_markup, name, [&] {
            const std::size_t sizeBefore = m_markup.size();
            const bool written = part.Append(m_markup, content);
            if (m_markup.size() == sizeBefore) {
                AppendElement(m_markup, TextElementOf(content), [] {});
            } else if (written && m_written) {
                // The text elements, and spans and breaks in them, or in their paragraphs.
                m_written->push_back({.begin = sizeBefore, .end = m_markup.size(), .levels = Part::kLevels});
            }
        });
    }

    // A preliminary remark has no other place in the file, so it always keeps both parts.
    void AppendAddTextPart(std::string_view name, LvTextPart part, MarkupContent content) {
        AppendElement(m_markup, name, [&] { Part(m_text, part).Append(m_markup, content); });
    }

    const LvText& m_text;
    LvTextPart m_parts;
    std::vector<gaeb::WrittenText>* m_written;
    std::string m_markup;
};

}  // namespace

std::string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts) {
    return ElementWriter<AsciiPart>(text, parts).Write(context);
}

std::string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts,
                              std::vector<gaeb::WrittenText>& written) {
    written.clear();
    return ElementWriter<AsciiPart>(text, parts, &written).Write(context);
}

std::string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts) {
    return ElementWriter<RtfPart>(text, parts).Write(context);
}

std::string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts,
                            std::vector<gaeb::WrittenText>& written) {
    written.clear();
    return ElementWriter<RtfPart>(text, parts, &written).Write(context);
}

std::string EmptyMarkup(LvTextContext context) {
    const bool isRequired = context == LvTextContext::Description || context == LvTextContext::AddText;
    return isRequired ? AsciiTextToMarkup(LvText(), context, LvTextPart::Both) : std::string();
}
