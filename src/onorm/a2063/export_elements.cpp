// The export's elements: groups, positions and their content, with the checks of their numbers.
#include "onorm/a2063/export_context.h"

#include <algorithm>
#include <cstdio>

#include "lvmodel/values/oz_value.h"
#include "onorm/a2063/export_values.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

using onorm_xml::Ansi16;
using onorm_xml::Cut;
using onorm_xml::Number;
using onorm_xml::TrimXmlSpace;
using onorm_xml::U16;
using DOMElement = CXmlStreamDocument::Node;

namespace {

// Takes exactly two characters, each a capital A to Z or a digit: "01" and "0A" pass, while "1",
// "a1" and the blank-padded " 1" fail. SubGroupPosition applies the same test to basic text
// numbers.
bool IsGroupNumber(std::u16string_view number) {
    return number.size() == 2 &&
           std::ranges::all_of(number, [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); });
}

// Empty is valid because an undivided position used once needs no index. Otherwise one digit from
// 1 to 9 is accepted, so "0" and "10" fail.
bool IsUndividedIndex(std::u16string_view index) {
    return index.empty() || (index.size() == 1 && index[0] >= u'1' && index[0] <= u'9');
}

// One letter, optionally followed by a digit from 1 to 9: "A" and "B2" pass, "A0" and "2B" fail.
// The size test comes first, so index[0] is not read from an empty index.
bool IsFollowOnIndex(std::u16string_view index) {
    return (index.size() == 1 || index.size() == 2) && index[0] >= u'A' && index[0] <= u'Z' &&
           (index.size() == 1 || (index[1] >= u'1' && index[1] <= u'9'));
}

}  // namespace

// Takes one element per call, in document order. The member pointers left by earlier calls decide
// where it may go, so a position depends on the group calls before it. False means the element was
// refused.
bool COnrmXmlExp::Element(const VunOnrmXmlPosition& element) {
    // Structure sets m_structure, so Header has to succeed before the first element.
    if (!m_structure) {
        return Failure(u"Kopfinformatonen sind nicht (erfolgreich) ausgegeben worden.");
    }
    // The flush has to precede the reset and the work below, while the text still belongs to the
    // previous element.
    text.Flush();
    text.Reset();
    // Group for an HG and the basic text branch set no picture list. Without this line they would
    // keep the one of the element before.
    m_pictureLinks = nullptr;
    m_oz = element.szOzText.empty() ? element.szOz : element.szOzText;

    // A new group closes the lists below its own level and leaves its own list open for siblings.
    // An OG keeps m_ogList but drops m_lgList and m_ulgList, and Group then opens the new
    // m_lgList. The comparisons need the type codes to ascend from kTypHg to kTypUlg. The LV sum
    // is excluded because it closes nothing.
    if (element.wTyp <= kTypUlg && element.wTyp != kTypLvSumme) {
        if (element.wTyp == 0) {
            ClearCursors();
        }
        if (element.wTyp <= kTypHg) {
            m_ogList = nullptr;
        }
        if (element.wTyp <= kTypOg) {
            m_lgList = nullptr;
        }
        if (element.wTyp <= kTypLg) {
            m_ulgList = nullptr;
        }
        // Positions hang below a ULG, so after any group they stay closed until Group handles a
        // ULG. Forgetting the basic text makes number 01 in the next ULG open a new grundtextnr
        // instead of continuing the old one.
        m_positions = m_basicText = nullptr;
        m_basicTextNumber.clear();
    }

    bool result = false;
    switch (element.wTyp) {
        case kTypLvSumme:
            if (m_lvSum) {
                // The empty name makes Sums write straight into the lv-summe element that Header
                // created.
                Sums(*m_lvSum, {}, element.Summe);
            }
            result = true;
            break;
        case kTypHg:
        case kTypOg:
        case kTypLg:
        case kTypUlg: result = Group(element); break;
        case kTypUngeteiltePosition:
        case kTypGrundtext:
        case kTypFolgeposition: result = SubGroupPosition(element); break;
        case kTypPosition: result = UngroupedPosition(element); break;
        default: result = Failure(u"Unbekannter Typ der Positionsdaten (VunOnrmXmlPosition::wTyp)"); break;
    }
    // Set only after the dispatch, because the position methods compare against the previous
    // element's type. A refused element counts as predecessor too.
    m_lastKind = element.wTyp;
    WriteAhead();
    return result;
}

// Splits the OZ by the mask that Structure chose. The text form is tried first, and the column
// form szOz only when that is empty or does not fit.
COnrmXmlExp::Numbers COnrmXmlExp::ParseNumbers(const VunOnrmXmlPosition& element) {
    LvOzValue oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(element.szOzText), m_mask);
    if (oz.IsEmpty() || oz.error) {
        std::u16string_view columns = element.szOz;
        // The column form can start with blank columns for levels this structure lacks, but the
        // mask has no places for them. With the OG mask aabbccQQII, "  01020304A" becomes
        // "01020304A", which reads as 01, 02, 03, 04 and index A.
        if (m_gliederung == kGliederungOg && columns.starts_with(u"  ")) {
            columns.remove_prefix(2);
        } else if (m_gliederung == kGliederungLg && columns.starts_with(u"    ")) {
            // Here two levels of two columns each are missing: "    010203A" becomes "010203A" for
            // the mask aabbQQII.
            columns.remove_prefix(4);
        } else if (m_gliederung == kGliederungPosfrei) {
            columns = TrimXmlSpace(columns);
        }
        oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(columns), m_mask);
        // An unusable OZ only warns. The level texts are still read below, and the callers check
        // them with CheckNumber.
        if (oz.IsEmpty() || oz.error) {
            Warning(u"Die OZ " + (element.szOz.empty() ? element.szOzText : element.szOz) + u" ist nicht gültig.");
        }
    }
    Numbers numbers;
    const int position = m_mask.GetPositionLevel();
    // The deepest level apart from the index is the group's own number, so for a ULG with the OZ
    // 0102 it is 02.
    numbers.group = Ansi16(oz.GetLevelText(oz.LevelsWithoutIndex(), true));
    numbers.basicText = Ansi16(oz.GetLevelText(position, true));
    // The index stays empty when the mask has no index level or the OZ ends at the position.
    // IsUndividedIndex accepts that, IsFollowOnIndex does not.
    if (m_mask.HasIndexLevel() && oz.levels > position) {
        numbers.index = Ansi16(WithoutTrailingBlanks(oz.GetLevelText(position + 1)));
    }
    return numbers;
}

// Only warns; the callers write the number whether it passed or not.
void COnrmXmlExp::CheckNumber(std::u16string_view number, std::u16string_view label,
                              bool (*valid)(std::u16string_view)) {
    if (!valid(number)) {
        Warning(std::u16string(label) + u" \"" + std::u16string(number) + u"\" " + U16("unzulässig."));
    }
}

// Marks other than "+" and "Z" are left out without a message.
void COnrmXmlExp::OriginMark(DOMElement& parent, std::u16string_view mark) {
    const std::u16string_view trimmed = TrimXmlSpace(mark);
    if (trimmed == u"+" || trimmed == u"Z") {
        TextElement(parent, u"herkunftskennzeichen", false, trimmed);
    }
}

// Handles the four group levels through one table. A null list means that the parent group is not
// open or that the structure lacks this level, and the element is refused.
bool COnrmXmlExp::Group(const VunOnrmXmlPosition& element) {
    struct Level {
        // A pointer to member lets the static table name the list, while its current value is read
        // from the exporter at each call.
        DOMElement* COnrmXmlExp::*list;
        std::u16string_view refusal, name, properties, label, sums;
    };
    // The rows are indexed by wTyp - kTypHg, so their order must match the type codes from HG to
    // ULG.
    static const Level kLevels[] = {
        {&COnrmXmlExp::m_hgList, u"Hauptgruppe (HG)", u"hg", u"hg-eigenschaften", u"Hauptgruppe", u"hg-summe"},
        {&COnrmXmlExp::m_ogList, u"Obergruppe (OG)", u"og", u"og-eigenschaften", u"Obergruppe", u"og-summe"},
        {&COnrmXmlExp::m_lgList, u"Leistungsgruppe (LG)", u"lg", u"lg-eigenschaften", u"Leistungsgruppe", u"lg-summe"},
        {&COnrmXmlExp::m_ulgList, u"Unterleistungsgruppe (ULG)", u"ulg", u"ulg-eigenschaften", u"Unterleistungsgruppe",
         u"ulg-summe"},
    };
    const Level& level = kLevels[element.wTyp - kTypHg];
    DOMElement* list = this->*level.list;
    if (!list) {
        return Failure(u"Die Daten zu einer " + std::u16string(level.refusal) +
                       U16(" sind an dieser Stelle nicht zulässig."));
    }
    if (element.wTyp == kTypUlg) {
        // In an LV structured from LG down, the price method stands once above the groups, and the
        // first accepted ULG supplies it. In other cases nothing is pending and the call has no
        // effect.
        FillPendingPriceMethod(element.wPreisverfahren);
    }
    const Numbers numbers = ParseNumbers(element);
    CheckNumber(numbers.group, u"Nummer der " + std::u16string(level.label), IsGroupNumber);
    DOMElement& group = *Child(*list, level.name);
    Attribute(group, u"nr", true, numbers.group);
    DOMElement& properties = *Child(group, level.properties);
    TextElement(properties, u"ueberschrift", true, element.szStichwort, 60);
    switch (element.wTyp) {
        // An HG gets neither preliminary remarks nor a picture list, only the list for its OGs.
        case kTypHg: m_ogList = Child(group, u"og-liste"); break;
        case kTypOg: {
            // Each OG carries its own price method, description and preliminary remarks. In the LG
            // structure, Structure writes these once instead.
            PriceMethod(*Child(group, u"preiserstellungsverfahren"), element.wPreisverfahren);
            StandardDescription(group);
            DOMElement& svb = *Child(group, u"svb");
            text.SetTarget(Child(svb, u"vorbemerkung"));
            m_pictureLinks = Child(svb, u"grafiklinks");
            m_lgList = Child(group, u"lg-liste");
            break;
        }
        default:
            text.SetTarget(Child(properties, u"vorbemerkung"));
            OriginMark(properties, element.szHerkunftskennzeichen);
            m_pictureLinks = Child(properties, u"grafiklinks");
            if (element.wTyp == kTypLg) {
                m_ulgList = Child(group, u"ulg-liste");
            } else {
                // This is the only place that opens m_positions, which SubGroupPosition requires.
                m_positions = Child(group, u"positionen");
            }
            break;
    }
    // The sums arrive with the group's opening data, so their element is created after the still
    // empty sublist. Later subgroups enter that list through the stored pointer and still stand
    // before the sums.
    Sums(group, level.sums, element.Summe);
    return true;
}

// Undivided positions, basic texts and follow-on positions share a grundtextnr element as long as
// their basic text number stays the same. Wrong sequences only warn; a missing ULG refuses the
// element.
bool COnrmXmlExp::SubGroupPosition(const VunOnrmXmlPosition& element) {
    const std::uint16_t kind = element.wTyp;
    const auto follows = [&](std::initializer_list<std::uint16_t> kinds) {
        return std::ranges::count(kinds, m_lastKind) > 0;
    };
    if (kind == kTypUngeteiltePosition && !follows({kTypUlg, kTypUngeteiltePosition, kTypFolgeposition})) {
        Warning(u"Die Daten zu einer ungeteilten Position sind an dieser Stelle unerwartet.");
    } else if (kind == kTypGrundtext && !follows({kTypUlg, kTypUngeteiltePosition, kTypFolgeposition})) {
        Warning(u"Die Daten zu einem Grundtext sind an dieser Stelle unerwartet.");
    } else if (kind == kTypFolgeposition && !follows({kTypUlg, kTypGrundtext, kTypFolgeposition})) {
        Warning(u"Die Daten zu einer Folgeposition sind an dieser Stelle unerwartet.");
    }
    if (!m_positions) {
        return Failure(kind == kTypUngeteiltePosition
                           ? U16("Die Daten zu einer ungeteilten Position sind an dieser Stelle nicht zulässig.")
                           : U16("Die Daten zu einem Grundtext mit Folgepositionen sind an dieser Stelle nicht "
                                 "zulässig."));
    }
    const Numbers numbers = ParseNumbers(element);
    // A new number opens a new element: 01 A and 01 B share one, then 02 A starts the next. A
    // follow-on position that has to open it is still written, but with a warning.
    if (!m_basicText || numbers.basicText != m_basicTextNumber) {
        CheckNumber(numbers.basicText, u"Grundtextnummer", IsGroupNumber);
        m_basicText = Child(*m_positions, u"grundtextnr");
        Attribute(*m_basicText, u"nr", true, numbers.basicText);
        m_basicTextNumber = numbers.basicText;
        if (kind == kTypFolgeposition) {
            Warning(u"Folgeposition ohne vorausgegangenen Grundtext.");
        }
    } else if (m_lastKind == kTypUngeteiltePosition) {
        // Within one number, undivided positions and basic texts with follow-on positions must not
        // mix. After an undivided position only another is expected, for example index 1 and then
        // 2.
        if (kind != kTypUngeteiltePosition) {
            Warning(u"Ungeteilte Position erwartet.");
        }
    } else if (kind != kTypFolgeposition) {
        Warning(u"Folgeposition erwartet.");
    }

    if (kind == kTypGrundtext) {
        // A basic text consists of its long text alone. Its follow-on positions come with later
        // calls.
        text.SetTarget(Child(*Child(*m_basicText, u"grundtext"), u"langtext"));
        return true;
    }
    if (kind == kTypUngeteiltePosition) {
        CheckNumber(numbers.index, u"Nummer für Mehrfachverwendung der ungeteilten Position", IsUndividedIndex);
        DOMElement& position = *Child(*m_basicText, u"ungeteilteposition");
        // Set directly instead of through Attribute, because an empty index is legitimate here and
        // deserves no notice.
        m_document->SetAttribute(position, u"mfv", numbers.index);
        PositionContent(position, element);
        return true;
    }
    CheckNumber(numbers.index, u"Nummer der Folgeposition", IsFollowOnIndex);
    DOMElement& position = *Child(*m_basicText, u"folgeposition");
    // The index is split into letter and digit: "B2" gives ftnr B and mfv 2, while "B" gives ftnr
    // B and an empty mfv.
    Attribute(position, u"ftnr", true, numbers.index.substr(0, 1));
    m_document->SetAttribute(position, u"mfv", numbers.index.size() > 1 ? numbers.index.substr(1, 1) : u"");
    PositionContent(position, element);
    return true;
}

bool COnrmXmlExp::UngroupedPosition(const VunOnrmXmlPosition& element) {
    FillPendingPriceMethod(element.wPreisverfahren);
    // A sum line may stand before or between the positions without a warning.
    if (m_lastKind != 0 && m_lastKind != kTypLvSumme && m_lastKind != kTypPosition) {
        Warning(u"Die Daten zu einer Position im LV ohne Gliederung sind an dieser Stelle unerwartet.");
    }
    if (!m_ungroupedPositions) {
        return Failure(U16("Die Daten zu einer Position im LV ohne Gliederung sind an dieser Stelle nicht zulässig."));
    }
    DOMElement& position = *Child(*m_ungroupedPositions, u"position");
    // The OZ is written as one text, limited to 19, and is not split by the mask.
    Attribute(position, u"nr", true, Cut(element.szOzText.empty() ? element.szOz : element.szOzText, 19));
    PositionContent(position, element);
    return true;
}

// Writes the part common to the three kinds of position. Elements are created in output order, so
// moving a call moves its element.
void COnrmXmlExp::PositionContent(DOMElement& position, const VunOnrmXmlPosition& element) {
    DOMElement& properties = *Child(position, u"pos-eigenschaften");
    if (element.szStichwortLuecke.empty()) {
        TextElement(properties, u"stichwort", true, element.szStichwort, 60);
    } else {
        // The short keyword's 50 characters and the gap's 10 add up to the 60 of an undivided
        // keyword. Cutting before the call lets TextElement trim blanks left at the cut.
        TextElement(properties, u"stichwort-kurz", true, element.szStichwort.substr(0, 50));
        TextElement(properties, u"stichwort-luecke", true, element.szStichwortLuecke, 10);
    }
    text.SetTarget(Child(properties, u"langtext"));
    OriginMark(properties, element.szHerkunftskennzeichen);
    m_pictureLinks = Child(properties, u"grafiklinks");
    // Without both unit and quantity the position is text only and ends here, with no prices. A
    // quantity that is set to 0 still continues.
    if (element.szEinheit.empty() && !element.Lvmenge.bGesetzt) {
        return;
    }
    TextElement(properties, u"einheit", true, element.szEinheit, 3);

    DOMElement& kind = *Child(properties, u"pzzv");
    switch (element.wPositionsart) {
        // An undefined kind is reported and then written as a normal position.
        case 0: Warning(u"Positionsart ist nicht definiert."); [[fallthrough]];
        case 1: TextElement(*Child(kind, u"normalposition"), u"zz", false, element.szZz, 3); break;
        case 2:
        case 3: {
            DOMElement& variant =
                *Child(kind, element.wPositionsart == 2 ? u"normalposition_einer_variante" : u"wahlposition");
            // The zz mark is mandatory for variants and optional for normal and contingent
            // positions.
            TextElement(variant, u"zz", true, element.szZz, 3);
            NumberElement(variant, u"variantennummer", element.nVariantennummer);
            break;
        }
        case 4: TextElement(*Child(kind, u"eventualposition"), u"zz", false, element.szZz, 3); break;
        default: break;
    }
    if (element.bWesentlichePosition) {
        TextElement(properties, u"wesentlicheposition", true, u"W");
    }
    if (element.bGarantierteAngebotssumme) {
        TextElement(properties, u"garantierteangebotssumme", true, u"G");
    }
    if (element.nTeilangebotskennzeichen != 0) {
        NumberElement(properties, u"teilangebotskennzeichen", element.nTeilangebotskennzeichen);
    }
    NumberElement(properties, u"leistungsteil", element.nLeistungsteil);
    if (element.nTeilsummenkennzeichen != 0) {
        NumberElement(properties, u"teilsummenkennzeichen", element.nTeilsummenkennzeichen);
    }
    AmountElement(properties, u"lvmenge", true, element.Lvmenge);
    // The empty nichtangeboten element takes the place of price, position price and VAT mark.
    if (element.bNichtAngeboten) {
        Child(properties, u"nichtangeboten");
        return;
    }
    PriceElement(properties, u"preis", element.Preis);
    AmountElement(properties, u"pospreis", true, element.Pospreis);
    if (element.bUstKennzeichen && !m_vatTable.empty()) {
        // The rate must equal a table entry exactly as a double, and the first match supplies the
        // number. An empty table skips the mark without a warning.
        const auto entry = std::ranges::find(m_vatTable, element.dUstSatz, &std::pair<int, double>::second);
        if (entry != m_vatTable.end()) {
            NumberElement(properties, u"ustkennzeichen", entry->first);
        } else {
            char rate[40];
            // Up to 13 significant digits without trailing zeros, so 20.0 prints as 20 and 8.5 as
            // 8.5.
            std::snprintf(rate, sizeof rate, "%.*g", 13, element.dUstSatz);
            Warning(u"UST-Satz " + U16(rate) + u" nicht in den Vorgaben zu VunOnrmXmlGesamtsumme gefunden.");
        }
    }
}
