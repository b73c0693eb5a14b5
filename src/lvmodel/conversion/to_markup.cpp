#include "lvmodel/conversion/to_markup.h"

#include <algorithm>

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
    std::u16string_view name;
    LvTextPart part;
    MarkupContent content;
};

constexpr SingleTextElement kSingleTextElements[] = {
    {LvTextContext::ChangeOrderReason, u"COReas", LvTextPart::Long, MarkupContent::Formatted},
    {LvTextContext::ProjectDescription, u"Descrip", LvTextPart::Long, MarkupContent::Formatted},
    {LvTextContext::ArticleOutline, u"ArtOutline", LvTextPart::Short, MarkupContent::MultiLine},
    {LvTextContext::GroupLabel, u"LblTx", LvTextPart::Short, MarkupContent::MultiLine},
    {LvTextContext::BidderComment, u"BidComm", LvTextPart::Short, MarkupContent::MultiLine},
};

template <class Fill>
void AppendElement(std::u16string& markup, std::u16string_view name, Fill fill) {
    markup.append(u"<").append(name).append(u">");
    fill();
    markup.append(u"</").append(name).append(u">");
}

void AppendXmlSpanText(std::u16string& markup, std::string_view text, bool closingBreak) {
    const std::u16string wide = AnsiToUtf16(text);
    ForEachLineOf(std::u16string_view(wide), [&](std::u16string_view line, bool isLast) {
        markup += u"<span>";
        richtext::AppendXmlEscaped(markup, line);
        markup += isLast && !closingBreak ? u"</span>" : u"</span><br/>";
    });
}

std::u16string_view TextElementOf(MarkupContent content) {
    return content == MarkupContent::Detail ? u"Text" : u"TextOutlTxt";
}

Party PartyOf(const LvTextToken& field) {
    return field.IsBidder() ? Party::Bidder : Party::Owner;
}

// One part of the plain form.
class AsciiPart {
public:
    AsciiPart(const LvText& text, LvTextPart part) : m_text(text.Ascii(part)), m_fields(text.Fields(part)) {}

    bool HasCompletionOf(Party party) const { return std::ranges::find(m_fields, party, PartyOf) != m_fields.end(); }

    void Append(std::u16string& markup, MarkupContent content, bool closingBreak) const {
        if (content != MarkupContent::Detail && content != MarkupContent::Outline) {
            AppendXmlSpanText(markup, m_text, closingBreak);
            return;
        }
        for (LvTextSegmentIter segment(m_text, m_fields); segment.Next();) {
            if (segment.IsField()) {
                FillXmlTextField(markup, segment.GetToken());
            } else {
                const bool endsLine = closingBreak && !RunsIntoField(segment.GetText(), m_text);
                AppendElement(markup, TextElementOf(content),
                              [&] { AppendXmlSpanText(markup, segment.GetText(), endsLine); });
            }
        }
    }

private:
    void FillXmlTextField(std::u16string& markup, const LvTextToken& field) const {
        richtext::AppendCompletionTag(markup, PartyOf(field), field.name);
        AppendElement(markup, u"ComplCaption", [&] { AppendXmlSpanText(markup, field.GetHead(m_text), false); });
        AppendElement(markup, u"ComplBody", [&] { AppendXmlSpanText(markup, field.GetContent(m_text, true), false); });
        AppendElement(markup, u"ComplTail", [&] { AppendXmlSpanText(markup, field.GetTail(m_text), false); });
        markup += u"</TextComplement>";
    }

    std::string_view m_text;
    std::span<const LvTextToken> m_fields;
};

// One part of the RTF form. Its paragraphs end their lines themselves.
class RtfPart {
public:
    RtfPart(const LvText& text, LvTextPart part)
        : m_document(IsRtfText(text.Rtf(part)) ? richtext::ReadRtf(text.Rtf(part))
                                               : richtext::ReadPlain(text.Rtf(part))) {}

    bool HasCompletionOf(Party party) const {
        return std::ranges::count(m_document.completions, party, &richtext::Completion::party) > 0;
    }

    void Append(std::u16string& markup, MarkupContent content, bool /*closingBreak*/) const {
        richtext::AppendMarkup(markup, m_document, content);
    }

private:
    richtext::Document m_document;
};

// Builds the element of a context from the parts of one form.
template <class Part>
class ElementWriter {
public:
    ElementWriter(const LvText& text, LvTextPart parts) : m_text(text), m_parts(parts) {}

    std::u16string Write(LvTextContext context) {
        if (context == LvTextContext::Description) {
            AppendElement(m_markup, u"Description", [&] { AppendDescription(); });
        } else if (context == LvTextContext::AddText) {
            AppendElement(m_markup, u"AddText", [&] {
                AppendAddTextPart(u"OutlineAddText", LvTextPart::Short, MarkupContent::MultiLine);
                AppendAddTextPart(u"DetailAddText", LvTextPart::Long, MarkupContent::Formatted);
            });
        }
        for (const SingleTextElement& element : kSingleTextElements) {
            if (element.context == context) {
                AppendElement(m_markup, element.name,
                              [&] { Part(m_text, element.part).Append(m_markup, element.content, false); });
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
        AppendElement(m_markup, u"CompleteText", [&] {
            m_markup += detail.HasCompletionOf(Party::Owner) ? u"<ComplTSA>Yes</ComplTSA>" : u"";
            m_markup += detail.HasCompletionOf(Party::Bidder) ? u"<ComplTSB>Yes</ComplTSB>" : u"";
            AppendTextList(u"DetailTxt", detail, MarkupContent::Detail);
            if (m_parts == LvTextPart::Both) {
                AppendOutline();
            }
        });
    }

    void AppendOutline() {
        AppendElement(m_markup, u"OutlineText",
                      [&] { AppendTextList(u"OutlTxt", Part(m_text, LvTextPart::Short), MarkupContent::Outline); });
    }

    // Other programs expect a text element even where there is no text.
    void AppendTextList(std::u16string_view name, const Part& part, MarkupContent content) {
        AppendElement(m_markup, name, [&] {
            const std::size_t sizeBefore = m_markup.size();
            part.Append(m_markup, content, true);
            if (m_markup.size() == sizeBefore) {
                AppendElement(m_markup, TextElementOf(content), [] {});
            }
        });
    }

    // A preliminary remark has no other place in the file, so it always keeps both parts.
    void AppendAddTextPart(std::u16string_view name, LvTextPart part, MarkupContent content) {
        AppendElement(m_markup, name, [&] { Part(m_text, part).Append(m_markup, content, true); });
    }

    const LvText& m_text;
    LvTextPart m_parts;
    std::u16string m_markup;
};

}  // namespace

std::u16string AsciiTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts) {
    return ElementWriter<AsciiPart>(text, parts).Write(context);
}

std::u16string RtfTextToMarkup(const LvText& text, LvTextContext context, LvTextPart parts) {
    return ElementWriter<RtfPart>(text, parts).Write(context);
}

std::u16string EmptyMarkup(LvTextContext context) {
    const bool isRequired = context == LvTextContext::Description || context == LvTextContext::AddText;
    return isRequired ? AsciiTextToMarkup(LvText(), context, LvTextPart::Both) : std::u16string();
}
