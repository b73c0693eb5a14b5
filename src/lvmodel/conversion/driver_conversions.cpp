// The text conversions of CVunLvDriver.

#include "base/texts/text_table.h"
#include "base/texts/texts.h"
#include "lvmodel/conversion/converter_binding.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"

namespace {

constexpr TextId kCannotConvertText{9684};

const TextTable kTexts(BaseTexts(), {{kCannotConvertText, "%s: Der Text kann nicht konvertiert werden:"}});

chain ElementName(LvElement kind, std::string_view label) {
    switch (kind) {
        case LvElement::Header: return "Vorbemerkungen";
        case LvElement::Gruppe: return chain("LV-Gruppe ") << label;
        case LvElement::Hinweistext: return "Hinweistext";
        // The one name with a letter outside ASCII, hence the suffix.
        case LvElement::AusfBeschreibung: return "Ausführungsbeschreibung"_ansi;
        case LvElement::Position:
        case LvElement::ZuschlagsPosition: return chain("Position ") << label;
        case LvElement::UB: return chain("Unterbeschreibung Nr. ") << label;
        default: return "(unbekannt)";
    }
}

}  // namespace

chain CVunLvDriver::GetCurrentElementName() const {
    return ElementName(m_currentElement, m_currentLabel);
}

void CVunLvDriver::ConvertText(LvText& text, LvTextContext context, LvTextForm wanted, LvTextPart parts) {
    // The binding lives for one call, so what it has read of the markup and its error are shared
    // by the parts and forms made in that call.
    GtcConverterBinding converter(text, context);
    Convert(converter, text, wanted, parts);
}

void CVunLvDriver::ConvertLoadedText(LvText& text, LvTextContext context, LvTextForm wanted,
                                     pugi::xml_node_struct* element) {
    GtcConverterBinding converter(text, context, element);
    Convert(converter, text, wanted, LvTextPart::Both);
}

// Adds the wanted forms that the text lacks and leaves those it has alone. With plain text and RTF
// wanted from markup, the order is short plain, short RTF, long plain, long RTF, all from the same
// binding.
void CVunLvDriver::Convert(GtcConverterBinding& converter, LvText& text, LvTextForm wanted, LvTextPart parts) {
    const auto lacks = [&](LvTextForm form) { return Includes(wanted, form) && !text.Has(form); };
    UnlessOutOfMemory([&] {
        const bool makesAscii = lacks(LvTextForm::Ascii);
        for (const LvTextPart part : {LvTextPart::Short, LvTextPart::Long}) {
            if (Includes(parts, part) && makesAscii) {
                LvTextTokens fields;
                // The plain text is written straight into the text being converted. That works
                // because this form was lacking, so the converter reads from another one.
                converter.MakeAscii(part, text.Ascii(part), fields);
                text.ReplaceFields(part, std::move(fields));
            }
            if (Includes(parts, part) && lacks(LvTextForm::Rtf)) {
                text.ReplaceRtf(part, converter.MakeRtf(part));
            }
        }
        // Taken after the loop, when the formatting of the parts has been gathered. Where the
        // plain form was there already, the text keeps its own values.
        if (makesAscii) {
            text.formatting = converter.FoundFormatting();
            text.formattingFromRtf = converter.FoundInRtf();
        }
        // Made once and outside the loop, since a single markup holds both parts.
        if (lacks(LvTextForm::Markup)) {
            text.SetMarkup(converter.MakeMarkup(parts));
        }
    });
    // Entered after the loop, because lacks() asks the text again for the RTF of each part.
    text.forms |= wanted;
    TakeConverterErrors(converter);
}

void CVunLvDriver::MakeAsciiText(const LvText& text, LvTextContext context, LvTextPart part, chain& ascii,
                                 LvTextTokens& fields, richtext::Formatting* formatting) {
    GtcConverterBinding converter(text, context);
    UnlessOutOfMemory([&] { converter.MakeAscii(part, ascii, fields); });
    // A caller that does not need the formatting passes null.
    if (formatting) {
        *formatting = converter.FoundFormatting();
    }
    TakeConverterErrors(converter);
}

void CVunLvDriver::MakeRtfText(const LvText& text, LvTextContext context, LvTextPart part, chain& rtf) {
    GtcConverterBinding converter(text, context);
    UnlessOutOfMemory([&] { rtf = converter.MakeRtf(part); });
    // Although one part was made, an error in the other part of the markup is reported too.
    TakeConverterErrors(converter);
}

void CVunLvDriver::MakeRtfTexts(const LvText& text, LvTextContext context, chain& shortRtf, chain& longRtf) {
    // One binding for both parts: the markup is parsed once at most, and a faulty one adds one
    // error instead of two.
    GtcConverterBinding converter(text, context);
    UnlessOutOfMemory([&] {
        shortRtf = converter.MakeRtf(LvTextPart::Short);
        longRtf = converter.MakeRtf(LvTextPart::Long);
    });
    TakeConverterErrors(converter);
}

bool CVunLvDriver::MakeRtfTextsWithoutError(const LvText& text, LvTextContext context, chain& shortRtf,
                                            chain& longRtf) {
    GtcConverterBinding converter(text, context);
    bool made = false;
    UnlessOutOfMemory([&] {
        if (converter.MakesRtfWithoutError()) {
            shortRtf = converter.MakeRtf(LvTextPart::Short);
            longRtf = converter.MakeRtf(LvTextPart::Long);
            // Set last, so a conversion that breaks off gives false, even if the short RTF has
            // been replaced by then. When the text might give an error, neither output is touched.
            made = true;
        }
    });
    return made;
}

void CVunLvDriver::MakeXmlText(const LvText& text, LvTextContext context, LvTextPart parts, std::string& markup,
                               std::vector<gaeb::WrittenText>* written) {
    // MakeMarkup() leaves the list alone when the text has markup of its own, so old places would
    // otherwise remain.
    if (written) {
        written->clear();
    }
    // The conversion stands first in the condition, so it also runs when no list is wanted. Errors
    // are not asked for, because MakeMarkup() reads no markup and so notes none.
    if (!UnlessOutOfMemory([&] { markup = GtcConverterBinding(text, context).MakeMarkup(parts, written); }) &&
        written) {
        written->clear();  // they were places in markup that was not made
    }
}

void CVunLvDriver::TakeConverterErrors(GtcConverterBinding& converter) {
    // Error() may still read the other part here; the second call below just gives the result
    // again. The message names the driver's current element, which must therefore be set before a
    // conversion, as in "Position 1.2: Der Text kann nicht konvertiert werden:" with the reason on
    // the next line.
    if (!converter.Error().empty()) {
        AddError(VunResChainArgGet(kCannotConvertText, ElementName(m_currentElement, m_currentLabel))
                 << '\n'
                 << converter.Error());
    }
}
