// The readers of single values, texts and OZs.
#include <algorithm>

#include "base/base64.h"
#include "framework/xml/tree/xml_date.h"
#include "import/lv/xml/shared/text/span_markup.h"
#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "import/lv/xml/vunlv/vunlv_xerces.h"
#include "platform/os/code_page.h"

using namespace std::string_view_literals;

namespace {

// Elements and nodes go through the same name, so the comparisons below hold for a file whether or
// not it writes a namespace prefix.
std::u16string_view LocalName(const CVunXmlElement& element) {
    return element.LocalOrQualifiedName();
}

// A node may have no local name, and a null pointer must not become a string view. Its node name
// stands in then.
std::u16string_view LocalName(const CVunXmlNode& node) {
    const char16_t* name = node.getLocalName();
    return name ? name : node.getNodeName();
}

std::string Narrow(std::u16string_view name) {
    return Utf16ToAnsi(name);
}

// The line breaks and indentation that a serializer puts between the elements of mixed content are not text. Blanks
// elsewhere, at the start of a line too, are.
void AppendWithoutLayout(std::u16string& kept, std::u16string_view text) {
    const auto isLayout = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t* lineBreak = at;
        while (lineBreak != end && *lineBreak != u'\n' && *lineBreak != u'\r') {
            ++lineBreak;
        }
        // Blanks before a line break are kept, those after it go with it, and nothing takes the
        // place of the break: "a \n  b" becomes "a b", but "a\n  b" becomes "ab". A text that
        // starts with blanks keeps them, since the skipping starts only at a line break.
        kept.append(at, static_cast<std::size_t>(lineBreak - at));
        for (at = lineBreak; at != end && isLayout(*at);) {
            ++at;
        }
    }
}

}  // namespace

void CVunLvXmlImpDriver::Missing(std::u16string_view name) {
    if (!m_noMissingMessages) {
        AddError("Das Element <" + Narrow(name) + "> fehlt.");
    }
}

// Looks only at direct children and takes the first of that name; later ones of the same name are
// ignored. A null parent gives null without a message, so calls can be nested and an absent outer
// element is reported once, not again for everything that would have been in it.
const CVunXmlElement* CVunLvXmlImpDriver::FindChild(const Element* parent, std::u16string_view name, bool mandatory) {
    for (const Element* child = parent ? parent->getFirstElementChild() : nullptr; child;
         child = child->getNextElementSibling()) {
        if (LocalName(*child) == name) {
            return child;
        }
    }
    if (mandatory && parent) {
        Missing(name);
    }
    return nullptr;
}

// An absent element and an empty one look alike to the caller. Only the absent one is reported, by
// FindChild, and only if it is mandatory.
chain CVunLvXmlImpDriver::ReadText(const Element* parent, std::u16string_view name, bool mandatory) {
    const Element* element = FindChild(parent, name, mandatory);
    return element ? chain(Utf16ToAnsi(VunXmlGetText(element))) : chain();
}

// An attribute that is there but empty counts as present: it gives an empty text and no message,
// even where it is mandatory.
chain CVunLvXmlImpDriver::ReadAttribute(const Element& element, std::u16string_view name, bool mandatory) {
    if (!element.hasAttribute(name)) {
        if (mandatory && !m_noMissingMessages) {
            AddError("Das Attribut \"" + Narrow(name) + "\" zum Element <" + Narrow(element.getNodeName()) +
                     "> fehlt.");
        }
        return {};
    }
    return chain(Utf16ToAnsi(element.getAttribute(name)));
}

LvNumber CVunLvXmlImpDriver::ReadNumber(const Element* parent, std::u16string_view name, bool mandatory) {
    // Only a text names its element in a message.
    const chain text = ReadText(parent, name, mandatory);
    // An empty text never reaches ReadNumberText, so an element without content gives the default
    // number and no complaint about its form.
    return text.IsEmpty() ? LvNumber() : ReadNumberText(text, Utf16ToAnsi(name));
}

int CVunLvXmlImpDriver::ReadInt(const Element* parent, std::u16string_view name, bool mandatory) {
    return ReadText(parent, name, mandatory).ToInt();
}

LvDateTime CVunLvXmlImpDriver::ReadDate(const Element* parent, std::u16string_view name, bool withDate, bool withTime) {
    const Element* element = FindChild(parent, name);
    // An absent element is given an empty text here, so that both cases leave by the same return:
    // no date and no message.
    const char16_t* text = element ? VunXmlGetText(element) : u"";
    if (!*text) {
        return {};
    }
    // The plain reading is tried only where a date is wanted. A time alone goes straight to the
    // Xerces module, and so does every text that the plain reading refuses. As the module is asked
    // for only in the branch below, a file whose dates are all plain does not load it.
    std::optional<VunXmlDateParts> parts = withDate ? VunXmlPlainDate(text, withTime) : std::nullopt;
    if (!parts) {
        // Time zones, fractions of a second and the like.
        const VunLvXercesModule* const xerces = VunLvXerces();
        parts = xerces ? xerces->readDate(text, withDate, withTime) : std::nullopt;
    }
    LvDateTime date;
    if (parts) {
        date = LvDateTime::FromOleDate({.year = parts->year,
                                        .month = parts->month,
                                        .day = parts->day,
                                        .hour = parts->hour,
                                        .minute = parts->minute,
                                        .second = parts->second});
    }
    // An empty date here means that no reading took the text, that the module could not be loaded,
    // or that the parts did not make a date. The text itself was not empty, so each of these is
    // reported.
    if (date.IsEmpty()) {
        AddError(chain("Unzulässiger Wert im Element <"_ansi) + Narrow(name) + ">.");
    }
    return date;
}

// An absent element leaves the flag as the caller set it, which makes the caller's value the
// default. An element that is there decides it: "Yes" sets it, and any other text, "yes" too,
// clears it.
void CVunLvXmlImpDriver::ReadFlag(const Element* parent, std::u16string_view name, bool& flag) {
    if (const Element* element = FindChild(parent, name)) {
        flag = std::u16string_view(VunXmlGetText(element)) == u"Yes"sv;
    }
}

LvAddress CVunLvXmlImpDriver::ReadAddress(const Element* parent, std::u16string_view name) {
    LvAddress address;
    if (const Element* element = FindChild(parent, name)) {
        // These fields are mandatory only within an address that is there. Without the address
        // element the result stays empty and nothing is reported.
        address.Name1 = ReadText(element, u"name", true);
        address.Strasse = ReadText(element, u"strasse", true);
        address.PLZ = ReadText(element, u"plz", true);
        address.Ort = ReadText(element, u"ort", true);
        address.LandBezeichnung = ReadText(element, u"land");
    }
    return address;
}

LvSums CVunLvXmlImpDriver::ReadSums(const Element* parent, std::u16string_view name) {
    LvSums sums;
    if (const Element* element = FindChild(parent, name)) {
        // Of a block of sums that is there, only this one must be present; the others keep their
        // default numbers without a message.
        sums.summe = ReadNumber(element, u"summe", true);
        sums.summe_pauschal = ReadNumber(element, u"summe_pauschal");
        sums.nachlass_proz = ReadNumber(element, u"nachlass_proz");
        sums.nachlass_abs = ReadNumber(element, u"nachlass_abs");
        sums.summe_nach_nachlass = ReadNumber(element, u"summe_nach_nachlass");
        sums.mwst = ReadNumber(element, u"mwst");
        sums.mwst_betrag = ReadNumber(element, u"mwst_betrag");
        sums.summe_brutto = ReadNumber(element, u"summe_brutto");
    }
    return sums;
}

namespace {

// The lines of a `text`: a `br` is a line break.
void ReadLineText(const CVunXmlElement* part, std::u16string& lines) {
    // The caller's buffer is reused from text to text. Emptied here, it cannot pass on the lines
    // of an earlier one when the part holds no `text`.
    lines.clear();
    const CVunXmlElement* text = part ? part->getFirstElementChild() : nullptr;
    while (text && LocalName(*text) != u"text"sv) {
        text = text->getNextElementSibling();
    }
    // Only direct children of the `text` count; an element other than `br` is passed over with its
    // content. A line break thus comes from a `br` alone: "Eins", a `br`, then a break with
    // indentation and "Zwei" give "Eins\nZwei", as AppendWithoutLayout drops the break of the
    // layout.
    for (const CVunXmlNode* node = text ? text->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
        const auto type = node->getNodeType();
        if (type == CVunXmlNode::ELEMENT_NODE && LocalName(*node) == u"br"sv) {
            lines += u'\n';
        } else if (type == CVunXmlNode::TEXT_NODE || type == CVunXmlNode::CDATA_SECTION_NODE) {
            AppendWithoutLayout(lines, node->NodeValue());
        }
    }
}

// The silent counterpart of FindChild for the formatted texts, where each of the forms may be
// absent.
const CVunXmlElement* Child(const CVunXmlElement* parent, std::u16string_view name) {
    for (const CVunXmlElement* child = parent ? parent->getFirstElementChild() : nullptr; child;
         child = child->getNextElementSibling()) {
        if (LocalName(*child) == name) {
            return child;
        }
    }
    return nullptr;
}

// Base64 of ASCII alone, as it nearly always is, is decoded as it stands; other characters are narrowed first. The RTF
// ends at its first NUL.
void SetRtfOfBase64(LvText& text, std::u16string_view base64, LvTextPart part) {
    // Kept from call to call so that its memory is reused, and one per thread. Its content holds
    // only until the next call on that thread.
    thread_local std::string bytes;
    if (VunBase64AsciiToBinary(base64, bytes)) {
        text.SetRtf(std::string_view(bytes.c_str()), part);
    } else {
        text.SetRtf(VunStrBase64Decode(Utf16ToAnsi(base64)), part);
    }
}

}  // namespace

void CVunLvXmlImpDriver::ReadFormattedText(const Element* container, LvText& text, LvTextContext context, int mode) {
    if (!container) {
        return;
    }
    // Mode 1 takes the container itself as the short text and mode 2 as the long one; mode 3 looks
    // for both parts as its children. In any other mode both stay null, and only ConvertText at
    // the end has an effect.
    const Element* shortPart = mode == 1 ? container : mode == 3 ? Child(container, u"kurztext") : nullptr;
    const Element* longPart = mode == 2 ? container : mode == 3 ? Child(container, u"langtext") : nullptr;
    // The two buffers belong to the driver and keep their memory between texts. Both must be
    // emptied, since the loop skips an absent part and the markup below would then show lines of
    // the text read before.
    std::u16string(&wide)[2] = m_lines;
    wide[0].clear();
    wide[1].clear();
    bool anyUnicode = false;
    for (const auto& [part, which] : {std::pair{shortPart, LvTextPart::Short}, std::pair{longPart, LvTextPart::Long}}) {
        if (!part) {
            continue;
        }
        // RTF does not replace the plain form: the part goes on to its `unicode` or `ascii` as
        // well.
        if (const Element* rtf = Child(part, u"rtf")) {
            SetRtfOfBase64(text, rtf->Value(), which);
        }
        // Both parts get their plain form, so that a text whose parts came in different forms loses neither.
        std::u16string& lines = wide[which == LvTextPart::Short ? 0 : 1];
        // Where a part has both plain forms, `unicode` wins and `ascii` is not read.
        if (const Element* unicode = Child(part, u"unicode")) {
            ReadLineText(unicode, lines);
            anyUnicode = true;
        } else if (const Element* ascii = Child(part, u"ascii")) {
            ReadLineText(ascii, lines);
        } else {
            continue;
        }
        // Narrowing can lose characters that the ANSI code page lacks. The wide lines stay in the
        // buffer, and the markup below is built from them.
        text.SetAscii(Utf16ToAnsi(lines), which);
    }
    // One part in `unicode` is enough for markup of both. If the short text came as `unicode` and
    // the long one as `ascii`, the markup holds the lines of each; if both came as `ascii`, no
    // markup is set.
    if (anyUnicode) {
        const std::u16string shortMarkup = VunLvTextToSpanMarkup(wide[0]);
        const std::u16string longMarkup = VunLvTextToSpanMarkup(wide[1]);
        // Only the first two contexts use both parts. A project description takes the long text
        // alone, a group label and a bidder's comment the short one alone, so mode and context
        // have to fit each other or the element comes out without its text.
        switch (context) {
            case LvTextContext::Description:
                text.SetMarkup(u"<Description><CompleteText><DetailTxt><Text>" + longMarkup +
                               u"</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>" + shortMarkup +
                               u"</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>");
                break;
            case LvTextContext::AddText:
                text.SetMarkup(u"<AddText><OutlineAddText>" + shortMarkup + u"</OutlineAddText><DetailAddText>" +
                               longMarkup + u"</DetailAddText></AddText>");
                break;
            case LvTextContext::ProjectDescription: text.SetMarkup(u"<Descrip>" + longMarkup + u"</Descrip>"); break;
            case LvTextContext::GroupLabel: text.SetMarkup(u"<LblTx>" + shortMarkup + u"</LblTx>"); break;
            case LvTextContext::BidderComment: text.SetMarkup(u"<BidComm>" + shortMarkup + u"</BidComm>"); break;
            default: break;
        }
    }
    ConvertText(text, context);
}

void CVunLvXmlImpDriver::ReadDescription(const Element* element, LvDescription& description, LvTextContext context) {
    if (!element) {
        return;
    }
    // The same element fills a different field of the details in a file of the Excel kind.
    description.SetDetail(m_kennung == Kennung::Excel ? &LvDescriptionDetails::stlnrText : &LvDescriptionDetails::stlnr,
                          ReadText(element, u"stlnr"));
    ReadFormattedText(element, description.text, context, 3);
}

void CVunLvXmlImpDriver::OzError(std::string_view text) {
    if (!m_noOzMessages) {
        AddError(text);
    }
}

LvOzValue CVunLvXmlImpDriver::ReadOz(const Element& parent, bool isPosition) {
    chain text = ReadText(FindChild(&parent, u"oz", true), u"formatiert", true);
    // Kept before the levels are filled up, because the text may be rebuilt below.
    const chain asWritten = text;
    const int positionLevel = m_ozMask.GetPositionLevel();
    const int groupLevels = m_lastGroupOz.levels;
    // Rebuilding is needed only when the last group read is not directly above the position level
    // of the mask. With position level 4 and a last group of one level, "01.0010" first takes over
    // "01.", then gets "_." for levels 2 and 3 and ends as "01._._.0010.".
    if (m_fillGroupLevels && isPosition && positionLevel > 0 && groupLevels != positionLevel - 1) {
        // Excel2Kavro leaves out the group levels that a position skips; the mask wants them as "_".
        const LvOzValue split = LvOzValue::FromText(text, LvOzValue::Kind::Position, true);
        chain rebuilt;
        int next = 1;
        for (; next <= std::min(groupLevels, split.levels); ++next) {
            rebuilt << split.GetLevelText(next) << '.';
        }
        for (int level = groupLevels + 1; level <= positionLevel - 1; ++level) {
            rebuilt << "_.";
            const chain pending = split.GetLevelText(next);
            // A level that the file already wrote as "_" uses up one of the filled levels instead
            // of adding to them: "01._.0010" also becomes "01._._.0010." in the example above.
            if (next <= split.levels && !pending.IsEmpty() &&
                pending.View().find_first_not_of('_') == std::string_view::npos) {
                ++next;
            }
        }
        for (; next <= split.levels; ++next) {
            rebuilt << split.GetLevelText(next) << '.';
        }
        text = rebuilt;
    }
    LvOzValue oz = LvOzValue::FromTextAndMask(text, m_ozMask);
    // What is said about the element's values names it as the file does.
    SetCurrentElement(isPosition ? LvElement::Position : LvElement::Gruppe, asWritten);
    // The message follows the change of the current element, so that it belongs to this one. It
    // quotes the form that the mask gave, and the value is returned all the same.
    if (oz.formatted.IsEmpty() || oz.error) {
        OzError("Die Ordnungszahl \"" + oz.formatted + "\" ist unzulässig!"_ansi);
    }
    return oz;
}

// What the element does not state stays as the caller set it, and the same holds for an absent
// `art`. `bedarfArt` is null where the caller has no use for it.
void CVunLvXmlImpDriver::ReadKinds(const Element& parent, LvAusfArt& ausfArt, LvBedarfArt* bedarfArt) {
    const Element* art = FindChild(&parent, u"art");
    if (!art) {
        return;
    }
    // The first match decides: with both `grund` and `alternativ` present, the kind is Base.
    if (FindChild(art, u"grund")) {
        ausfArt.kind = LvAusfArt::Kind::Base;
    } else if (FindChild(art, u"alternativ")) {
        ausfArt.kind = LvAusfArt::Kind::Alternative;
    }
    if (bedarfArt) {
        if (FindChild(art, u"bedarf_ohne_gb")) {
            bedarfArt->kind = LvBedarfArt::Kind::WithoutTotal;
        } else if (FindChild(art, u"bedarf_mit_gb")) {
            bedarfArt->kind = LvBedarfArt::Kind::WithTotal;
        }
    }
}
