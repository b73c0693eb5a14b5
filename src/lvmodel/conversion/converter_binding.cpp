#include "lvmodel/conversion/converter_binding.h"

#include "lvmodel/conversion/ascii_flow.h"
#include "lvmodel/conversion/to_ascii.h"
#include "lvmodel/conversion/to_markup.h"
#include "lvmodel/conversion/to_rtf.h"
#include "platform/richtext/rtf.h"

void GtcConverterBinding::MakeAscii(LvTextPart part, chain& ascii, LvTextTokens& fields) {
    if (Has(LvTextForm::Ascii)) {
        ascii = m_text.Ascii(part);
        fields = m_text.Fields(part);
        return;
    }
    ascii.Empty();
    fields.clear();
    if (Has(LvTextForm::Markup)) {
        if (!ReadLoadedAscii(part, ascii, fields)) {
            XmlTextToAscii(MarkupPart(part), ascii, fields);
        }
    } else if (Has(LvTextForm::Rtf)) {
        RtfTextToAscii(m_text.Rtf(part), ascii, fields);
    }
}

chain GtcConverterBinding::MakeRtf(LvTextPart part) {
    if (Has(LvTextForm::Rtf)) {
        return m_text.Rtf(part);
    }
    if (Has(LvTextForm::Markup)) {
        return richtext::WriteRtf(MarkupPart(part));
    }
    return Has(LvTextForm::Ascii) ? AsciiTextToRtf(m_text, part) : chain();
}

std::string GtcConverterBinding::MakeMarkup(LvTextPart parts) const {
    std::string markup;
    if (Has(LvTextForm::Markup)) {
        markup = m_text.markup;
    } else if (Has(LvTextForm::Rtf)) {
        markup = RtfTextToMarkup(m_text, m_context, parts);
    } else if (Has(LvTextForm::Ascii)) {
        markup = AsciiTextToMarkup(m_text, m_context, parts);
    }
    return markup.empty() ? EmptyMarkup(m_context) : std::move(markup);
}

richtext::MarkupKind GtcConverterBinding::Kind() const {
    using richtext::MarkupKind;
    return m_context == LvTextContext::Description ? MarkupKind::Description
           : m_context == LvTextContext::AddText   ? MarkupKind::AddText
                                                   : MarkupKind::SingleText;
}

// Straight from the loaded element, where it reads as its markup.
bool GtcConverterBinding::ReadLoadedAscii(LvTextPart part, chain& ascii, LvTextTokens& fields) {
    if (!m_element || m_markup) {
        return false;
    }
    AsciiFlow flow(ascii, fields);
    const auto which = part == LvTextPart::Short ? richtext::TextPart::Outline : richtext::TextPart::Detail;
    if (!richtext::ReadLoadedMarkup(m_element, Kind(), which, flow, m_loadedError)) {
        m_element = nullptr;
        ascii.Empty();
        fields.clear();
        return false;
    }
    flow.Finish();
    return true;
}

// An element with a single text gives it for either part.
const richtext::Document& GtcConverterBinding::MarkupPart(LvTextPart part) {
    using richtext::MarkupKind;
    const MarkupKind kind = Kind();
    if (!m_markup && m_element) {
        m_markup = richtext::ReadLoadedMarkup(m_element, kind);
    }
    if (!m_markup) {
        m_markup = richtext::ReadMarkup(m_text.markup, kind);
    }
    return part == LvTextPart::Short && kind != MarkupKind::SingleText ? m_markup->outline : m_markup->detail;
}
