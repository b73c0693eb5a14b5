// The elements of the XML export: texts, numbers, dates, addresses, flags, formatted texts, sums, OZ and kinds.
#include <fmt/format.h>
#include <algorithm>

#include "base/strings.h"
#include "drivers/vunxml/xml_export_shared.h"
#include "drivers/vunxml/xml_exporter.h"

namespace {

// An identifier that xs:ID takes: a letter or '_' first, then letters, digits, '.', '-' and '_'.
bool IsXmlId(std::string_view id) {
    // Compares plain ASCII ranges instead of asking the locale, so an umlaut is refused under any
    // code page.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    return !id.empty() && letter(id.front()) &&
           std::ranges::all_of(id, [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

}  // namespace

using xml_export::IsAlternative;
using xml_export::IsBase;
using xml_export::Wide;

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddElement(Element& parent, std::u16string_view name) {
    return &m_document->AppendElement(parent, name);
}

// Returns null when nothing was added, which callers that go on using the element must reckon
// with. The maximum counts bytes of the ANSI text, before its conversion; a negative one means no
// limit. With 40, a text of 45 bytes keeps its first 40, and the current OZ is noted under the
// element's name.
CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddTextElement(Element& parent, std::u16string_view name,
                                                                bool mandatory, std::string_view text, int maximum) {
    const std::string_view cut = maximum >= 0 ? text.substr(0, std::min<std::size_t>(text.size(), maximum)) : text;
    if (cut.size() < text.size()) {
        std::vector<chain>& ozs = m_cutTexts[std::u16string(name)];
        // Comparing with the last entry is enough to list an OZ once when the same element is cut
        // several times in a row under it.
        if (ozs.empty() || ozs.back() != m_currentOz) {
            ozs.push_back(m_currentOz);
        }
    }
    if (cut.empty() && !mandatory) {
        return nullptr;
    }
    Element* element = AddElement(parent, name);
    if (!cut.empty()) {
        m_document->AppendAnsiText(*element, cut);
    }
    return element;
}

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddIntElement(Element& parent, std::u16string_view name,
                                                               bool mandatory, long long value) {
    // The text of a number is never empty, so the element is written even for 0 and whatever
    // `mandatory` says.
    return AddTextElement(parent, name, mandatory, std::to_string(value));
}

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddNumberElement(Element& parent, std::u16string_view name,
                                                                  bool mandatory, const LvNumber& number,
                                                                  int decimals) {
    // Unset is not zero: an unset number gives an empty element or none, a set zero is written
    // out.
    if (!number.IsSet()) {
        return AddTextElement(parent, name, mandatory, {});
    }
    Element* element = AddElement(parent, name);
    m_document->AppendNumberText(*element, FixedPointText(number.GetValue(), decimals));
    return element;
}

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddDateElement(Element& parent, std::u16string_view name,
                                                                bool mandatory, const LvDateTime& date, bool dateOnly) {
    if (date.IsEmpty() && !mandatory) {
        return nullptr;
    }
    const std::string_view t = date.GetText();
    // The date's text is read by place, as year, month, day, hour, minute and second:
    // 20240315143000 becomes 2024-03-15T14:30:00, or 2024-03-15 with dateOnly.
    std::string text = fmt::format("{}-{}-{}", t.substr(0, 4), t.substr(4, 2), t.substr(6, 2));
    if (!dateOnly) {
        text += fmt::format("T{}:{}:{}", t.substr(8, 2), t.substr(10, 2), t.substr(12, 2));
    }
    return AddTextElement(parent, name, true, text);
}

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::AddAddress(Element& parent, std::u16string_view name, bool mandatory,
                                                            const LvAddress& address) {
    // The first name alone decides whether there is an address; a street or town without it does
    // not count unless the element is mandatory.
    if (address.Name1.IsEmpty() && !mandatory) {
        return nullptr;
    }
    Element* element = AddElement(parent, name);
    // Name, street, postcode and town appear even when empty; only the country is left out then.
    AddTextElement(*element, u"name", true, address.Name1, 40);
    AddTextElement(*element, u"strasse", true, address.Strasse, 40);
    AddTextElement(*element, u"plz", true, address.PLZ, 20);
    AddTextElement(*element, u"ort", true, address.Ort, 40);
    AddTextElement(*element, u"land", false, address.LandBezeichnung, 40);
    return element;
}

// A flag that is not set has no element at all, so its absence stands for no.
void CVunLvXmlExpDriver::AddFlag(Element& parent, std::u16string_view name, bool flag) {
    if (flag) {
        AddTextElement(parent, name, true, "Yes");
    }
}

void CVunLvXmlExpDriver::SetAttribute(Element& element, std::u16string_view name, std::string_view text) {
    m_document->SetAttribute(element, name, Wide(text));
}

// `made` hands over an RTF text that the caller has already produced; it is swapped out, which
// leaves the caller's chain empty. With null the RTF is made here. The outer element is written
// even when neither form has content.
void CVunLvXmlExpDriver::WriteFormattedText(Element& parent, std::u16string_view name, const LvText& text,
                                            LvTextContext context, LvTextPart part, chain* made) {
    Element* element = AddElement(parent, name);
    // A separate text takes the plain form and its fields, so the source text stays untouched. The
    // fields must be put in before GetAsciiWithFields can merge them into the lines.
    LvText forms;
    LvTextTokens fields;
    MakeAsciiText(text, context, part, forms.Ascii(part), fields);
    forms.ReplaceFields(part, std::move(fields));
    chain rtf;
    if (made) {
        rtf.Swap(*made);
    } else {
        MakeRtfText(text, context, part, rtf);
    }
    if (!rtf.IsEmpty()) {
        // Base64 carries the RTF's bytes through the XML unchanged, whatever the document's
        // encoding.
        m_document->AppendBase64Text(*AddElement(*element, u"rtf"), rtf);
    }
    const chain plain = forms.GetAsciiWithFields(part);
    if (plain.IsEmpty()) {
        return;
    }
    Element* lines = AddElement(*AddElement(*element, u"ascii"), u"text");
    // The lines between the breaks; a break at the end has no empty line behind it.
    std::string_view rest = plain;
    // Only one closing break is dropped: "a\r\nb\n" gives a, br, b, while "a\n\n" still gives a,
    // br and an empty line.
    if (rest.ends_with('\n')) {
        rest.remove_suffix(1);
    }
    for (;;) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Also catches the last line, whose '\n' was removed above but not the '\r' before it.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        m_document->AppendAnsiText(*lines, line);
        // Has to leave before the prefix is removed: npos + 1 wraps to 0, nothing would be taken
        // off and the loop would not end.
        if (end == std::string_view::npos) {
            break;
        }
        AddElement(*lines, u"br");
        rest.remove_prefix(end + 1);
    }
}

void CVunLvXmlExpDriver::WriteSums(Element& parent, const LvSums& sums, bool withVat) {
    // Without a sum the whole element is missing, VAT included.
    if (sums.summe.IsNull()) {
        return;
    }
    Element* element = AddElement(parent, u"summen");
    AddNumberElement(*element, u"summe", true, sums.summe, 2);
    // A lump sum takes precedence and hides the discount. Otherwise a discounted sum is written
    // with its discount, as a percentage if that is set and else as an amount.
    if (sums.summe_pauschal.IsSet()) {
        AddNumberElement(*element, u"summe_pauschal", true, sums.summe_pauschal, 2);
    } else if (sums.summe_nach_nachlass.IsSet()) {
        if (sums.nachlass_proz.IsSet()) {
            AddNumberElement(*element, u"nachlass_proz", true, sums.nachlass_proz, 2);
        } else {
            AddNumberElement(*element, u"nachlass_abs", true, sums.nachlass_abs, 2);
        }
        AddNumberElement(*element, u"summe_nach_nachlass", true, sums.summe_nach_nachlass, 2);
    }
    if (withVat) {
        // The VAT figures are optional one by one; an unset one leaves no empty element.
        AddNumberElement(*element, u"mwst", false, sums.mwst, 2);
        AddNumberElement(*element, u"mwst_betrag", false, sums.mwst_betrag, 2);
        AddNumberElement(*element, u"summe_brutto", false, sums.summe_brutto, 2);
    }
}

void CVunLvXmlExpDriver::WriteOz(Element& parent, const LvOzValue& oz) {
    AddTextElement(*AddElement(parent, u"oz"), u"formatiert", true, oz.formatted);
}

void CVunLvXmlExpDriver::WriteDescription(Element& parent, std::u16string_view name, const LvDescription& description) {
    Element* element = AddElement(parent, name);
    AddTextElement(*element, u"stlnr", false, description.Details().stlnr);
    // Both parts from one reading of the markup, where that tells what the reading of each would.
    chain shortRtf;
    chain longRtf;
    // On false neither result is used: both calls below get null, and each part makes its own RTF.
    const bool made = MakeRtfTextsWithoutError(description.text, LvTextContext::Description, shortRtf, longRtf);
    WriteFormattedText(*element, u"kurztext", description.text, LvTextContext::Description, LvTextPart::Short,
                       made ? &shortRtf : nullptr);
    WriteFormattedText(*element, u"langtext", description.text, LvTextContext::Description, LvTextPart::Long,
                       made ? &longRtf : nullptr);
}

void CVunLvXmlExpDriver::WriteKinds(Element& parent, const LvAusfArt& ausfArt, const LvBedarfArt* bedarfArt) {
    // The second kind may be absent altogether; a null pointer counts like Normal.
    const bool need = bedarfArt && bedarfArt->kind != LvBedarfArt::Kind::Normal;
    if (ausfArt.kind == LvAusfArt::Kind::Normal && !need) {
        return;
    }
    Element* art = AddElement(parent, u"art");
    if (IsBase(ausfArt)) {
        AddElement(*art, u"grund");
    } else if (IsAlternative(ausfArt)) {
        AddElement(*art, u"alternativ");
    }
    if (need) {
        // Awarded or not makes no difference in the file: WithTotal and WithTotalAwarded both
        // become bedarf_mit_gb.
        const bool withTotal =
            bedarfArt->kind == LvBedarfArt::Kind::WithTotal || bedarfArt->kind == LvBedarfArt::Kind::WithTotalAwarded;
        AddElement(*art, withTotal ? u"bedarf_mit_gb" : u"bedarf_ohne_gb");
    }
}

// Each call claims an identifier, so it is to be called once per element: a second call with the
// same id gets a new one. This keeps the identifiers of the document unique, as xs:ID demands.
chain CVunLvXmlExpDriver::IdForm(const chain& id) {
    // The form is tested first, so an unusable id never enters the set; insert tells by `second`
    // whether the id was still free.
    if (IsXmlId(id) && m_ids.insert(id.Str()).second) {
        return id;
    }
    // The element's own identifier is missing, taken or no xs:ID: a number of the document's own stands in.
    for (;;) {
        // At least eight hexadecimal digits behind a letter, so the result is itself a valid
        // xs:ID: number 26 gives ID0000001A. An element may already bear such an id, in which case
        // the next number is tried.
        std::string made = fmt::format("ID{:08X}", ++m_nextId);
        if (m_ids.insert(made).second) {
            return chain(std::move(made));
        }
    }
}
