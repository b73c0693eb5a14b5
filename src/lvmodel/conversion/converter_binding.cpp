/*
 * Makes the plain, RTF or markup form of one text from the forms it had when the binding was
 * built, copying a form that is already there. Markup is read in up to three ways: straight from
 * plain paragraphs, then from the loaded element, then from a parse of its own. The readers note
 * which parts they have read and keep the error, so that Error(), asked after the conversions, can
 * still check a part that nobody wanted.
 */
#include "lvmodel/conversion/converter_binding.h"

#include "lvmodel/conversion/ascii_flow.h"
#include "lvmodel/conversion/to_ascii.h"
#include "lvmodel/conversion/to_markup.h"
#include "lvmodel/conversion/to_rtf.h"
#include "platform/richtext/rtf.h"

namespace {

// An element with a single text gives it for either part.
richtext::TextPart PartOf(LvTextPart part) {
    return part == LvTextPart::Short ? richtext::TextPart::Outline : richtext::TextPart::Detail;
}

}  // namespace

void GtcConverterBinding::MakeAscii(LvTextPart part, chain& ascii, LvTextTokens& fields) {
    if (Has(LvTextForm::Ascii)) {
        ascii = m_text.Ascii(part);
        fields = m_text.Fields(part);
        m_formatting = m_text.formatting;
        m_formattingFromRtf = m_text.formattingFromRtf;
        return;
    }
    ascii.Empty();
    fields.clear();
    if (Has(LvTextForm::Markup)) {
        if (AsciiFlow read(ascii, fields); ReadPlain(PartOf(part), read) || ReadLoaded(PartOf(part), read)) {
            read.Finish();
            m_formatting |= read.FoundFormatting();
            return;
        }
        // A failed ReadLoaded() may have written some text and fields, and the flow may be in the
        // middle of a paragraph. Both outputs are emptied and a new flow starts; the formatting
        // found by the abandoned one is not counted.
        ascii.Empty();
        fields.clear();
        AsciiFlow flow(ascii, fields);
        ReadParsed(PartOf(part), flow);
        flow.Finish();
        // Added to what is there, so that after a call for either part the formatting covers both.
        m_formatting |= flow.FoundFormatting();
    } else if (Has(LvTextForm::Rtf)) {
        m_formatting |= RtfTextToAscii(m_text.Rtf(part), ascii, fields);
        m_formattingFromRtf = true;
    }
}

chain GtcConverterBinding::MakeRtf(LvTextPart part) {
    if (Has(LvTextForm::Rtf)) {
        return m_text.Rtf(part);
    }
    if (Has(LvTextForm::Markup)) {
        // One part's RTF is seldom longer than the whole markup, whose tags take more room than RTF's marks.
        if (richtext::RtfFlow read(m_text.Markup().size());
            ReadPlain(PartOf(part), read) || ReadLoaded(PartOf(part), read)) {
            return read.Finish();
        }
        // A new flow, because the first may already hold text from the element that failed.
        richtext::RtfFlow flow(m_text.Markup().size());
        ReadParsed(PartOf(part), flow);
        return flow.Finish();
    }
    return Has(LvTextForm::Ascii) ? AsciiTextToRtf(m_text, part) : chain();
}

bool GtcConverterBinding::MakesRtfWithoutError() {
    // IsPlain() comes last, as it has to look through the markup the first time it is asked.
    return Has(LvTextForm::Rtf) || !Has(LvTextForm::Markup) || IsPlain();
}

std::string GtcConverterBinding::MakeMarkup(LvTextPart parts, std::vector<gaeb::WrittenText>* written) const {
    std::string markup;
    if (Has(LvTextForm::Markup)) {
        markup = m_text.Markup();
    } else if (Has(LvTextForm::Rtf)) {
        markup =
            written ? RtfTextToMarkup(m_text, m_context, parts, *written) : RtfTextToMarkup(m_text, m_context, parts);
    } else if (Has(LvTextForm::Ascii)) {
        markup = written ? AsciiTextToMarkup(m_text, m_context, parts, *written)
                         : AsciiTextToMarkup(m_text, m_context, parts);
    }
    // Without the move, the conditional expression would copy the whole markup.
    return markup.empty() ? EmptyMarkup(m_context) : std::move(markup);
}

std::string_view GtcConverterBinding::Error() {
    // If one part alone was read, the other is read here into a text that is thrown away, just for
    // its error. After MakeRtf() for the outline, that is the detail. Plain markup and single
    // texts need no such check. Both parts then count as read, so a second call gives the same
    // error without reading again.
    const bool readOne = m_read[0] != m_read[1];
    if (readOne && !IsPlain() && Kind() != richtext::MarkupKind::SingleText) {
        const auto other = m_read[0] ? richtext::TextPart::Detail : richtext::TextPart::Outline;
        chain ascii;
        LvTextTokens fields;
        if (AsciiFlow loaded(ascii, fields); !ReadLoaded(other, loaded)) {
            AsciiFlow flow(ascii, fields);
            ReadParsed(other, flow);
        }
    }
    return m_error;
}

richtext::MarkupKind GtcConverterBinding::Kind() const {
    using richtext::MarkupKind;
    return m_context == LvTextContext::Description ? MarkupKind::Description
           : m_context == LvTextContext::AddText   ? MarkupKind::AddText
                                                   : MarkupKind::SingleText;
}

bool GtcConverterBinding::IsPlain() {
    if (!m_isPlain) {
        m_isPlain = m_plain.Take(m_text.Markup(), Kind());
    }
    return *m_isPlain;
}

bool GtcConverterBinding::ReadPlain(richtext::TextPart part, richtext::TextFlow& flow) {
    if (!IsPlain()) {
        return false;
    }
    m_plain.Read(part, flow);
    m_read[static_cast<int>(part)] = true;
    return true;
}

bool GtcConverterBinding::ReadLoaded(richtext::TextPart part, richtext::TextFlow& flow) {
    if (!m_element) {
        return false;
    }
    if (!richtext::ReadLoadedMarkup(m_element, Kind(), part, flow, m_error)) {
        // The element is given up for good: if the detail fails here, later reads go to the parsed
        // markup without trying the tree again.
        m_element = nullptr;
        return false;
    }
    m_read[static_cast<int>(part)] = true;
    return true;
}

void GtcConverterBinding::ReadParsed(richtext::TextPart part, richtext::TextFlow& flow) {
    if (!m_parsed) {
        m_parsed.emplace(m_text.Markup(), Kind());
        // Copied only when there is one, so that a clean parse does not wipe out an error noted
        // before.
        if (!m_parsed->Error().empty()) {
            m_error = m_parsed->Error();
        }
    }
    m_parsed->Read(part, flow, m_error);
    m_read[static_cast<int>(part)] = true;
}
