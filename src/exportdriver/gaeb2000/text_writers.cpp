/*
 * Writes descriptions and additional texts as rich text and yields single text parts as plain
 * text. The driver makes the RTF or ASCII of a text; AddRtf then strips the formatting where the
 * context asks for it, and AddText leaves out what ends up empty. AddDescription puts the
 * catalogue reference first, then the long and the short text as far as the context wants them.
 */
#include "exportdriver/gaeb2000/text_writers.h"

#include <utility>

#include "base/strings.h"
#include "exportdriver/gaeb2000/value_writers.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"

namespace gaeb2000_export {
namespace {

// Text that is not RTF passes unchanged even where formatting is unwanted. Plain text made from
// RTF loses its leading line feeds.
template <class Block>
void AddRtf(const WriteContext& context, Block block, std::string_view key, chain rtf) {
    if (context.withoutRtf && IsRtfText(rtf)) {
        rtf = WithoutLeading(ToPlainText(richtext::ReadRtf(rtf)), "\n");
    }
    AddText(block, key, rtf);
}

template <class Block>
void AddRichText(const WriteContext& context, Block block, std::string_view key, const LvText& text, LvTextContext use,
                 LvTextPart part) {
    chain rtf;
    context.driver.MakeRtfText(text, use, part, rtf);
    AddRtf(context, block, key, std::move(rtf));
}

template <class Block>
void AddStlb(Block block, const LvDescriptionStamp& stamp) {
    const auto stlb = block.AddChild("STLBBau");
    const auto catalog = stlb.AddChild("STLBBauKat");
    AddRequiredText(catalog, "KatName", stamp.catalogName, 10);
    // Takes the month from the day-first display date: 15.04.2021 gives 04.
    catalog.AddText("VersMonat", stamp.versionDate.GetDisplayDate().Mid(3, 2));
    catalog.AddText("VersJahr", stamp.versionDate.GetDisplayYear());
    AddText(catalog, "LB", stamp.workCategory, 3);
    catalog.AddInt("Gruppe", stamp.group);
    AddText(catalog, "Kgr", stamp.costGroup, 20);
    for (const LvStlbIdentifier& identifier : stamp.identifiers) {
        if (!identifier.outlineTextPart && !identifier.noIndex) {
            const auto element = stlb.AddChild("STLBBauIdent");
            element.AddInt("SmeId", identifier.characteristicIdent);
            element.AddInt("SmtSmi", identifier.characteristicIndex);
            element.AddInt("AprId", identifier.valueIdent);
        }
    }
}

}  // namespace

// A stored ASCII form is preferred and spares the call of the driver. Otherwise the driver makes
// one, and the fields it collects are dropped.
chain PlainText(const WriteContext& context, const LvText& text, LvTextContext use, LvTextPart part) {
    if (text.Has(LvTextForm::Ascii)) {
        return WithoutTrailing(text.Ascii(part), "\n");
    }
    chain plain;
    LvTextTokens fields;
    context.driver.MakeAsciiText(text, use, part, plain, fields);
    return WithoutTrailing(plain, "\n");
}

template <class Block>
void AddDescription(const WriteContext& context, Block block, const LvDescription& description) {
    const auto element = block.AddChild("Beschreibung");
    // At most one kind of reference is written, in this order of precedence. A stamp without a
    // catalogue name does not count, so the next kind gets its turn.
    if (description.Details().stlb && !description.Details().stlb->catalogName.IsEmpty()) {
        AddStlb(element, *description.Details().stlb);
    } else if (!description.Details().stlnr.IsEmpty()) {
        AddText(element, "StLNr", description.Details().stlnr);
    } else {
        AddText(element, "TLKNr", description.Details().wicNo, 40);
    }
    const LvText& text = description.text;
    // Both parts at once, so that markup is read once.
    chain shortRtf;
    chain longRtf;
    // A text that already holds RTF goes through AddRichText part by part, as does one of which a
    // single part is wanted.
    const bool convertsBoth = context.wantsLongText && context.wantsShortText && !text.Has(LvTextForm::Rtf);
    if (convertsBoth) {
        context.driver.MakeRtfTexts(text, LvTextContext::Description, shortRtf, longRtf);
    }
    // Moves from `made`, so each converted part can be added only once.
    const auto addPart = [&](std::string_view key, LvTextPart part, chain& made) {
        if (convertsBoth) {
            AddRtf(context, element, key, std::move(made));
        } else {
            AddRichText(context, element, key, text, LvTextContext::Description, part);
        }
    };
    if (context.wantsLongText) {
        AddFlag(element, "LangtextTA", description.complTSA);
        AddFlag(element, "LangtextTB", description.complTSB);
        addPart("Langtext", LvTextPart::Long, longRtf);
    }
    if (context.wantsShortText) {
        AddFlag(element, "KurztextTA", description.outlCompl);
        addPart("Kurztext", LvTextPart::Short, shortRtf);
    }
}

// The template body is visible only here, so a further block type needs its own instantiation.
template void AddDescription(const WriteContext&, GaebNode, const LvDescription&);
template void AddDescription(const WriteContext&, ComposedBlock, const LvDescription&);

void AddZusTexts(const WriteContext& context, GaebNode block, const std::vector<LvText>& texts, LvTextOrigin origin) {
    for (const LvText& text : texts) {
        if (text.origin == origin) {
            const GaebNode element = block.AddChild("ZusText");
            AddRichText(context, element, "TextRTF", text, LvTextContext::AddText, LvTextPart::Long);
            // The block is added before its text is made. If a text with content leaves it without
            // a child, that is recorded as a loss.
            context.losses.AddIf(!element.FirstChild() && !text.IsEmpty(), Loss::Texts);
        }
    }
}

}  // namespace gaeb2000_export
