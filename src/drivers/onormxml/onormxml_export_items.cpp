// The exporter's groups, notes and positions, with the units and the split of a long text at its separator line.
#include "drivers/onormxml/onormxml_exporter.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/number_text.h"
#include "drivers/onormxml/driver_texts.h"
#include "drivers/onormxml/onormxml_values.h"
#include "lvmodel/objects/user_objects.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "scanline/oz.h"

using onormxml_export::Amount;
using onormxml_export::JoinedText;
using onormxml_export::Price;
using onormxml_export::Sums;
using onormxml_export::Wide;

namespace {

// The units of the 2009 edition, a closed list, and the trade's spellings of them. Case and a closing point do
// not count in a spelling.
constexpr std::string_view kUnits[] = {"cm", "m", "km",  "cm²"_ansi, "m²"_ansi, "cm³"_ansi, "m³"_ansi, "l",  "g",
                                       "kg", "t", "Stk", "PA",       "h",       "d",        "Wo",      "Mo", "VE"};
constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
    {"cm2", "cm²"_ansi}, {"m2", "m²"_ansi}, {"qm", "m²"_ansi}, {"cm3", "cm³"_ansi}, {"m3", "m³"_ansi},
    {"cbm", "m³"_ansi},  {"lfm", "m"},      {"lfdm", "m"},     {"ltr", "l"},        {"liter", "l"},
    {"to", "t"},         {"st", "Stk"},     {"stk", "Stk"},    {"stck", "Stk"},     {"stück"_ansi, "Stk"},
    {"psch", "PA"},      {"pschl", "PA"},   {"pausch", "PA"},  {"pauschal", "PA"},  {"std", "h"},
    {"stunde", "h"},     {"stunden", "h"},  {"tag", "d"},      {"tage", "d"},       {"woche", "Wo"},
    {"wochen", "Wo"},    {"monat", "Mo"},   {"monate", "Mo"},
};

// "m2" for "m²": the same unit in the same spelling.
bool IsRaisedPower(std::string_view unit, std::string_view standard) {
    return unit.size() == standard.size() && !unit.empty() &&
           unit.substr(0, unit.size() - 1) == standard.substr(0, standard.size() - 1) &&
           ((unit.back() == '2' && standard.back() == "²"_ansi[0]) ||
            (unit.back() == '3' && standard.back() == "³"_ansi[0]));
}

// The unit of the standard that the LV's unit means, or nothing.
std::optional<std::string_view> StandardUnit(std::string_view unit) {
    unit = Trimmed(unit);
    if (const auto* known = std::ranges::find(kUnits, unit); known != std::end(kUnits)) {
        return *known;
    }
    std::string folded(unit.substr(0, unit.find_last_not_of('.') + 1));
    std::ranges::transform(folded, folded.begin(), [](char c) { return AnsiLower(c); });
    for (const std::string_view known : kUnits) {
        if (std::ranges::equal(known, folded, {}, [](char c) { return AnsiLower(c); })) {
            return known;
        }
    }
    for (const auto& [spelling, standard] : kSpellings) {
        if (folded == spelling) {
            return standard;
        }
    }
    return std::nullopt;
}

// The index level of an OZ whose long text holds a separator line: a line of five or more hyphens and nothing else.
// The part before it belongs to the basic text, with its line feed; the part after it to the follow-on position.
bool SplitAtSeparator(std::string_view text, std::string_view& first, std::string_view& second) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() >= 5 && ConsistsOf(line, '-')) {
            first = text.substr(0, start);
            second = end < text.size() ? text.substr(end + 1) : std::string_view();
            return true;
        }
        start = end + 1;
    }
    first = text;
    second = {};
    return false;
}

}  // namespace

bool CVunLvOnrmXmlExpDriver::WritePendingGroup() {
    m_lastWasGroup = false;
    return !std::exchange(m_groupPending, false) || Put(m_group);
}

bool CVunLvOnrmXmlExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (!WritePendingGroup()) {
        return false;
    }
    m_group = {};
    const std::optional<LvOzValue> rebuilt = RebuildOz(group.oz);
    if (!rebuilt) {
        return false;
    }
    const LvOzValue& oz = *rebuilt;
    const int distance = m_mask.GetGroupLevelCount() - oz.LevelsWithoutIndex();
    if (distance < 0 || distance > 3) {
        AddError("Art der Gruppe kann nicht ermittelt werden.");
        return false;
    }
    static constexpr std::uint16_t kKinds[] = {kTypUlg, kTypLg, kTypOg, kTypHg};
    m_group.wTyp = kKinds[distance];
    m_group.wPreisverfahren = 1;
    SetOz(m_group, oz);
    m_elementNumbers[m_group.szOzText] = m_positionNumber;
    ++m_groupNumber;
    if (group.ausfArt.IsBase() || group.ausfArt.IsAlternative()) {
        m_alternativeGroups.Add(m_groupNumber, oz.formatted);
    }
    if (group.notApplicable) {
        m_notApplicable.Add(m_groupNumber + m_positionNumber, oz.formatted);
    }
    if (!group.changeOrderNo.IsEmpty()) {
        m_changeOrders.Add(m_groupNumber + m_positionNumber, oz.formatted);
    }
    if (group.changeOrderStatus != LvChangeOrderStatus::None) {
        m_changeOrderStatus.Add(m_groupNumber + m_positionNumber, oz.formatted);
    }
    m_detailLosses.Add(m_groupNumber + m_positionNumber, oz.formatted, group);
    m_formatLosses.AddTitle(m_groupNumber + m_positionNumber, oz.formatted, group.title);
    if (!group.catalogAssigns.empty()) {
        m_catalogAssigns.Add(m_assignsNamedAt = m_groupNumber + m_positionNumber, oz.formatted);
    }
    SetShortText(m_group, group.title);
    m_group.Summe = Sums(group.sums);
    m_groupPending = m_lastWasGroup = true;
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (!m_lastWasGroup) {
        const chain text = JoinedText(note.description.text);
        // Line breaks and tabs count as blanks: the line would show nothing of the note.
        if (!Trimmed(text, " \t\r\n").empty()) {
            AddNote(VunResChainArgGet(OnrmXmlDriverMsg::NoteDropped, text.Left(40)));
        } else if (m_blankNotesNamedAt != m_groupNumber + 1) {
            // Named once for each group; one before the first group is the LV's.
            m_blankNotesNamedAt = m_groupNumber + 1;
            const chain group = Utf16ToAnsi(m_group.szOzText);
            m_blankNotes.Add(m_groupNumber, group.IsEmpty() ? chain("LV") : group);
        }
        return true;
    }
    if (!WritePendingGroup()) {
        return false;
    }
    if (!note.catalogAssigns.empty() && m_assignsNamedAt != m_groupNumber + m_positionNumber) {
        m_catalogAssigns.Add(m_assignsNamedAt = m_groupNumber + m_positionNumber, Utf16ToAnsi(m_group.szOzText));
    }
    if (!note.changeOrderNo.IsEmpty() && m_noteChangeOrdersNamedAt != m_groupNumber + m_positionNumber) {
        m_noteChangeOrders.Add(m_noteChangeOrdersNamedAt = m_groupNumber + m_positionNumber,
                               Utf16ToAnsi(m_group.szOzText));
    }
    PutText(JoinedText(note.description.text));
    m_formatLosses.AddInGroup(Utf16ToAnsi(m_group.szOzText), note.description.text);
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (!WritePendingGroup()) {
        return false;
    }
    AddError(std::string("Die Ausführungsbeschreibung \""_ansi) + std::string(description.title) +
             std::string("\" wird nicht exportíert."_ansi));
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (!WritePendingGroup()) {
        return false;
    }
    AddError("Die Unterbeschreibung " + std::string(subDescription.number) +
             std::string(" wird nicht exportíert."_ansi));
    return true;
}

// ---- Positions ----

void CVunLvOnrmXmlExpDriver::SetKind(VunOnrmXmlPosition& record, const CVunLvPosition& position, const chain& oz) {
    const auto groupNumber = [&] { return Wide(FixedPointText(position.ausfArt.group, 0, kNumberZeroPad, 2)); };
    record.wPositionsart = 1;
    if (position.ausfArt.IsBase()) {
        record.wPositionsart = 2;
        record.szZz = groupNumber();
        record.nVariantennummer = 0;
    } else if (position.ausfArt.IsAlternative()) {
        record.wPositionsart = 3;
        record.szZz = groupNumber();
        record.nVariantennummer = position.ausfArt.number;
    }
    if (position.bedarfArt.kind != LvBedarfArt::Kind::Normal) {
        if (record.wPositionsart == 1) {
            record.wPositionsart = 4;
            if (position.bedarfArt.IsMitGB()) {
                AddError("Bedarfposition mit GB in Bedarfposition ohne GB gewandelt bei OZ " + std::string(oz));
            }
        } else {
            AddError("Bedarfposition und gleichzeitig Alternativ- bzw. Grundposition nicht erlaubt bei OZ " +
                     std::string(oz));
        }
    }
}

bool CVunLvOnrmXmlExpDriver::OutPosition(const CVunLvPosition& position) {
    if (!WritePendingGroup()) {
        return false;
    }
    VunOnrmXmlPosition record;
    record.nLeistungsteil = 1;
    const std::optional<LvOzValue> rebuilt = RebuildOz(position.oz);
    if (!rebuilt) {
        return false;
    }
    const LvOzValue& oz = *rebuilt;
    SetOz(record, oz);
    m_elementNumbers[record.szOzText] = ++m_positionNumber;

    const chain longText = position.description.text.GetAsciiWithFields(LvTextPart::Long);
    std::string_view first;
    std::string_view second;
    const bool split = SplitAtSeparator(longText, first, second);
    std::string_view text = longText;
    record.wTyp = kTypUngeteiltePosition;
    const bool hasIndex = oz.kind == LvOzValue::Kind::BelowPosition;
    const chain indexLevel = hasIndex ? oz.GetLevelText(oz.levels) : chain();
    const std::string_view index = Trimmed(indexLevel);
    if (hasIndex && (split || index.size() != 1 || !IsDigit(index[0]))) {
        const LvOzValue basicText = oz.GetParent(oz.levels - 1);
        if (m_basicTextOz.IsEmpty() || basicText.Compare(m_basicTextOz) != 0) {
            VunOnrmXmlPosition basic;
            basic.wTyp = kTypGrundtext;
            SetOz(basic, basicText);
            if (!Put(basic)) {
                return false;
            }
            PutText(first);
            m_basicTextOz = basicText;
            m_basicText = chain(first);
            text = second;
        } else {
            text = first == m_basicText.View() ? second : std::string_view(longText);
        }
        record.wTyp = kTypFolgeposition;
    }

    SetShortText(record, position.description.text);
    record.szEinheit = Wide(Unit(position.unit, oz.formatted));
    SetKind(record, position, oz.formatted);
    NameLosses(position, oz.formatted, record.szEinheit);

    SetAmounts(record, position, oz.formatted);
    // The standard writes every amount with two decimals. The total price stays that of the exact values, and the
    // estimator must see where the file's quantity or unit price no longer gives it.
    const auto rounded = [](const VunOnrmXmlBetrag& value) {
        return value.bGesetzt && !VunEqual(value.dWert, VunRound(value.dWert, 2));
    };
    // Without unit, quantity and price a position is text alone; with a unit or a price it is not.
    if (!record.Lvmenge.bGesetzt && (!record.szEinheit.empty() || !record.bNichtAngeboten)) {
        m_quantitiesMissing.Add(m_positionNumber, oz.formatted);
    }
    if (rounded(record.Lvmenge)) {
        m_quantitiesRounded.Add(m_positionNumber, oz.formatted);
    }
    if (rounded(record.Preis.Gesamt)) {
        m_unitPricesRounded.Add(m_positionNumber, oz.formatted);
    }
    if (const auto* extension = dynamic_cast<const CVunLvTypeSpecONRMXML_Pos*>(position.typeSpec.Get())) {
        record.szHerkunftskennzeichen = Wide(extension->origin, 1);
    }
    if (!Put(record)) {
        return false;
    }
    PutText(text);
    return true;
}

// Names the position in the lists of what the standard has no place for, and of its lump-sum mark.
void CVunLvOnrmXmlExpDriver::NameLosses(const CVunLvPosition& position, const chain& oz, std::u16string_view unit) {
    if (position.notApplicable) {
        m_notApplicable.Add(m_groupNumber + m_positionNumber, oz);
    }
    if (!position.Details().referenceOz.IsEmpty() || !position.Details().ausfReference.IsEmpty()) {
        m_references.Add(m_positionNumber, oz);
    }
    const std::size_t element = m_groupNumber + m_positionNumber;
    m_detailLosses.Add(element, oz, position);
    m_formatLosses.Add(element, oz, position.description.text);
    // A bid's quantities are the bidder's: only one that it leaves open loses the mark.
    const bool freeQuantity = position.freeQuantity && (GetDataKind() != GaebPhase::kBid || !position.quantity.IsSet());
    for (const auto& [marked, list] :
         {std::pair{!position.Details().changeOrderNo.IsEmpty(), &m_changeOrders},
          std::pair{position.Details().changeOrderStatus != LvChangeOrderStatus::None, &m_changeOrderStatus},
          std::pair{position.leadDescription, &m_leadDescriptions},
          std::pair{position.toBeSurcharged, &m_toBeSurcharged}, std::pair{freeQuantity, &m_freeQuantities},
          std::pair{!position.Details().partialQuantities.empty(), &m_partialQuantities},
          std::pair{!position.Details().bidderComments.empty(), &m_bidderComments},
          std::pair{position.Details().discountPercent.IsSet() && position.Details().discountPercent.GetValue() != 0,
                    &m_discounts}}) {
        if (marked) {
            list->Add(element, oz);
        }
    }
    const bool assigned = !position.catalogAssigns.empty() ||
                          std::ranges::any_of(position.Details().partialQuantities,
                                              [](const LvTeilMenge& part) { return !part.catalogAssigns.empty(); });
    if (assigned) {
        m_catalogAssigns.Add(m_assignsNamedAt = element, oz);
    }
    // A reader knows a lump sum by its unit alone.
    if (position.lumpSum.value_or(false) && unit != u"PA") {
        m_lumpSumsLost.Add(m_positionNumber, oz);
    } else if (!position.lumpSum.value_or(true) && unit == u"PA") {
        m_lumpSumsGained.Add(m_positionNumber, oz);
    }
}

// The quantity and the prices; those of a surcharge position from its percentage and the sum it surcharges.
void CVunLvOnrmXmlExpDriver::SetAmounts(VunOnrmXmlPosition& record, const CVunLvPosition& position, const chain& oz) {
    if (const auto* surcharge = dynamic_cast<const CVunLvZuschlagsPosition*>(&position)) {
        m_surcharges.Add(m_groupNumber + m_positionNumber, oz);
        if (surcharge->surchargePercent.IsSet()) {
            const double percent = surcharge->surchargePercent.GetValue();
            record.Lvmenge = Amount(percent / 100);
            record.szEinheit = u"VE";
            if (surcharge->surchargedSum.IsSet()) {
                record.Preis = Price(Amount(surcharge->surchargedSum));
                record.Pospreis = Amount(VunRound(surcharge->surchargedSum.GetValue() * percent / 100, 2));
            }
        }
        if (!record.Preis.bGesetzt) {
            record.bNichtAngeboten = true;
        }
    } else {
        record.Lvmenge = Amount(position.quantity);
        if (position.unitPrice.IsNull()) {
            record.bNichtAngeboten = true;
        } else {
            record.Preis = Price(Amount(position.unitPrice));
            record.Pospreis = position.total.IsSet()
                                  ? Amount(position.total)
                                  : Amount(VunRound(position.unitPrice.GetValue() * position.quantity.GetValue(), 2));
            if (m_priceShares) {
                const LvUnitPriceShares& shares = position.Details().upShares;
                if (shares[0].IsNull() && shares[1].IsNull()) {
                    AddError("Keine Preisanteile bei OZ " + std::string(oz));
                } else {
                    record.Preis.Preisanteil1 = Amount(shares[0].GetValue());
                    record.Preis.Preisanteil2 = Amount(shares[1].GetValue());
                }
                if (std::any_of(shares.begin() + 2, shares.end(),
                                [](const LvNumber& share) { return share.IsSet(); })) {
                    AddError("Zuviele Preisanteile bei OZ " + std::string(oz));
                }
            } else if (std::ranges::any_of(position.Details().upShares, [](const LvNumber& share) {
                           return share.IsSet() && share.GetValue() != 0;
                       })) {
                m_sharesLost.Add(m_positionNumber, oz);
            }
        }
    }
}

// The unit of the standard for each of the LV's units, looked up once: an LV has few.
std::optional<std::string_view> CVunLvOnrmXmlExpDriver::KnownUnit(std::string_view unit) {
    constexpr std::size_t kKept = 32;
    for (const auto& [known, standard] : m_standardUnits) {
        if (known == unit) {
            return standard;
        }
    }
    const std::optional<std::string_view> standard = StandardUnit(unit);
    if (m_standardUnits.size() < kKept) {
        m_standardUnits.emplace_back(unit, standard);
    }
    return standard;
}

// The standard's unit has three characters. Both editions write a unit of the 2009 list in its own spelling, so a
// reader knows "Std" as hours; the 2009 edition knows only those of its list, the 2015 edition takes the LV's own unit
// where it fits. An estimator must see that "Satz" went out as "Sat".
chain CVunLvOnrmXmlExpDriver::Unit(const chain& unit, const chain& oz) {
    if (Trimmed(unit).empty()) {
        return {};
    }
    const bool closedList = m_edition == kOnrmXmlEdition2009;
    if (const std::optional<std::string_view> standard = KnownUnit(unit)) {
        // A raised power is the same spelling; "St" as "Stk" is not, and the round trip does not bring "St" back.
        if (Trimmed(unit) != *standard && !IsRaisedPower(Trimmed(unit), *standard)) {
            UnitChange& change = m_spellings[std::string(unit)];
            change.written = chain(*standard);
            change.positions.Add(m_positionNumber, oz);
        }
        return chain(*standard);
    }
    if (!closedList && unit.Len() <= 3) {
        return unit;
    }
    const chain written = unit.Left(3);
    if (closedList || written.Len() < unit.Len()) {
        UnitChange& change = m_units[std::string(unit)];
        change.written = written;
        change.positions.Add(m_positionNumber, oz);
    }
    return written;
}
