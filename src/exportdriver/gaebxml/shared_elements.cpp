/*
 * Turns values of the LV into child elements under a node that the caller passes in, keeping no
 * state between calls. Children appear in the order of the calls, so reordering statements or
 * table rows reorders the XML. Optional values are mostly skipped when unset, while mandatory ones
 * are written regardless. Texts with a length limit go through a cutting function, and which one
 * is used decides whether the cut is also noted in the export context.
 */
#include "exportdriver/gaebxml/shared_elements.h"

#include "base/number_text.h"

namespace gaebxml {
namespace {

// Ties an element name to the member of LvAddress that fills it, so that one loop in WriteAddress
// can serve every plain address field.
struct AddressField {
    std::string_view element;
    chain LvAddress::*value;
    std::size_t length;
    bool mandatory = false;
};

// Rows are written from top to bottom. A row without a fourth value is optional: an empty Name2
// yields no element, but an empty Name1 yields one holding kNotStated.
constexpr AddressField kAddressFields[] = {
    {"Name1", &LvAddress::Name1, 40, true},
    {"Name2", &LvAddress::Name2, 40},
    {"Name3", &LvAddress::Name3, 40},
    {"Name4", &LvAddress::Name4, 40},
    {"Street", &LvAddress::Strasse, 40, true},
    {"PCode", &LvAddress::PLZ, 20, true},
    {"City", &LvAddress::Ort, 40, true},
    {"Country", &LvAddress::LandBezeichnung, 40},
    {"ILN", &LvAddress::ILN, 20},
    {"Contact", &LvAddress::Ansprechpartner, 40},
    {"Phone", &LvAddress::Telefon, 20},
    {"Fax", &LvAddress::Fax, 20},
    {"Email", &LvAddress::Email, 256},
    {"VATID", &LvAddress::UstId, 80},
};

// VATAmount occurs on two levels: inside each VATPart for one rate, and directly under the totals
// for the whole sum.
void WriteVat(GaebNode totals, const LvSums& sums) {
    AddIfSet(totals, "VAT", sums.mwst, kAmountDecimals);
    for (const LvVatPart& part : sums.vatParts) {
        const GaebNode element = totals.AddChild("VATPart");
        // A part without a rate still gets its element and both amounts; only the attribute is
        // missing.
        if (part.rate.IsSet()) {
            element.SetAttribute("VATPcnt", FixedPointText(part.rate.GetValue(), kAmountDecimals, kNumberPlain, 5));
        }
        element.AddNumber("TotalNetPart", part.amount.GetValue(), kAmountDecimals);
        element.AddNumber("VATAmount", part.vatAmount.GetValue(), kAmountDecimals);
    }
    AddIfSet(totals, "VATAmount", sums.mwst_betrag, kAmountDecimals);
    AddIfSet(totals, "TotalGross", sums.summe_brutto, kAmountDecimals);
}

// Tests run from special to general. With the position at level 3 of 4 and level 1 named "Los",
// the levels become Lot, BoQLevel, Item and Index. The same label on a deeper level has no effect.
std::string_view BreakdownType(const LvOzMask& mask, int level) {
    if (level == 1 && mask.GetLevelName(level) == kLotLabel) {
        return "Lot";
    }
    if (level == mask.GetPositionLevel()) {
        return "Item";
    }
    return level < mask.GetPositionLevel() ? "BoQLevel" : "Index";
}

}  // namespace

void WriteAddress(GaebNode element, const LvAddress& address, const ExportContext* context, std::string_view itemOz) {
    // A cut is named with the party or place, such as "OWN Name1".
    const std::string_view holder = element.Is("Address") ? element.Parent().LocalName() : element.LocalName();
    const auto put = [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                         bool mandatory) {
        if (text.empty() && !mandatory) {
            return;
        }
        // The placeholder takes the same path as a real text, so the length limit applies to it
        // too.
        const std::string_view shown = text.empty() ? kNotStated : text;
        // The OZ counts only together with a context; without one the text is still cut, but
        // nothing is noted.
        if (context && !itemOz.empty()) {
            context->AddItemCut(parent, name, shown, length, itemOz, holder);
        } else if (context) {
            context->AddCut(parent, name, shown, length, holder);
        } else {
            AddCut(parent, name, shown, length);
        }
    };
    for (const AddressField& field : kAddressFields) {
        put(element, field.element, address.*field.value, field.length, field.mandatory);
    }
    for (const LvBankAccount& account : address.banks) {
        const GaebNode bank = element.AddChild("Bank");
        put(bank, "LblBank", account.label, 80, true);
        put(bank, "BRNo", account.bankCode, 30, true);
        put(bank, "AcctNo", account.accountNo, 20, true);
        put(bank, "BIC", account.bic, 12, false);
        // Blanks go before the length is applied: 34 characters in groups of four would be 42 with
        // their blanks and lose their end. The work is done on a copy, since the address is const.
        put(bank, "IBAN", chain(account.iban).BlanksRemove(), 34, false);
    }
}

void WriteTotals(const ExportContext& context, GaebNode parent, const LvSums& sums, TotalsExtent extent) {
    const GaebNode totals = parent.AddChild("Totals");
    totals.AddNumber("Total", sums.summe.GetValue(), kAmountDecimals);
    // A lump sum rules out the discount: once TotalLSUM is written, none of the discount elements
    // follow. Otherwise a total after discount must be set for them to appear.
    if (!AddIfSet(totals, "TotalLSUM", sums.summe_pauschal, kAmountDecimals) && sums.summe_nach_nachlass.IsSet()) {
        // The percentage takes precedence, and the absolute amount is written only when no
        // percentage was.
        if (!AddIfSet(totals, "DiscountPcnt", sums.nachlass_proz, context.PercentDecimals())) {
            totals.AddNumber("DiscountAmt", sums.nachlass_abs.GetValue(), kAmountDecimals);
        }
        AddIfSet(totals, "TotAfterDisc", sums.summe_nach_nachlass, kAmountDecimals);
    }
    if (extent == TotalsExtent::WithVat) {
        WriteVat(totals, sums);
    }
}

void WriteCtlgAssigns(GaebNode parent, const LvCatalogAssigns& assigns, std::string_view name,
                      const CutWriter& addCut) {
    constexpr std::size_t kLength = 100;
    const auto add = [&](GaebNode element, std::string_view field, std::string_view text) {
        // An empty addCut is allowed here and falls back to the plain AddCut, which has no context
        // to note the cut in.
        return addCut ? addCut(element, field, text, kLength) : AddCut(element, field, text, kLength);
    };
    for (const LvCatalogAssign& assign : assigns) {
        const GaebNode element = parent.AddChild(name);
        add(element, "CtlgID", assign.catalogId);
        add(element, "CtlgCode", assign.code);
        const GaebNode quantity = AddIfSet(element, "Quantity", assign.share, kShareDecimals);
        if (const std::string_view type = ToGaebXmlWord(GaebXmlWord::kCatalogShareKinds, assign.shareKind);
            !type.empty()) {
            quantity.SetAttribute("Type", type);
        }
    }
}

// The returned function keeps a reference to the context and a view of the holder's characters, so
// both must outlive it.
CutWriter HeadCuts(const ExportContext& context, std::string_view holder) {
    return [&context, holder](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
        return context.AddCut(parent, name, text, length, holder);
    };
}

// Calls addCut without testing it, so it must hold a function; an empty std::function would throw.
// Catalogs come out in the order of their map keys.
void WriteCatalogs(GaebNode parent, const std::map<chain, LvInfoEntry>& catalogs, const CutWriter& addCut) {
    for (const auto& [id, catalog] : catalogs) {
        const GaebNode element = parent.AddChild("Ctlg");
        addCut(element, "CtlgID", id, 100);
        element.AddText("CtlgType", catalog.type);
        addCut(element, "CtlgName", catalog.name, 80);
        AddIfAny(element, "CtlgAssignType", ToGaebXmlWord(GaebXmlWord::kCatalogAssignTypes, catalog.assignType));
    }
}

void WriteCashDiscount(const ExportContext& context, GaebNode element, const LvPaymentTerm& term) {
    element.AddNumber("DiscountPcnt", term.discountPercent.GetValue(), context.PercentDecimals());
    // A fixed date wins over a number of days, and the early return keeps the two from appearing
    // together.
    if (!term.date.IsEmpty()) {
        AddDate(element, "CashDiscDate", term.date);
        return;
    }
    const GaebNode days = element.AddChild("CashDiscDays");
    days.SetAttribute("TypeOfDays", ToGaebXmlWord(GaebXmlWord::kDayKinds, term.dayKind));
    // Under a schema, a count of 0 or less leaves CashDiscDays without its Days attribute; without
    // a schema the number is written as it is.
    if (term.days > 0 || !context.FollowsSchema()) {
        days.SetAttribute("Days", chain(term.days));
    }
}

// Levels count from 1, from the outermost inwards.
void WriteBreakdown(GaebNode parent, std::string_view name, const LvOzMask& mask) {
    for (int level = 1; level <= mask.GetLevelCount(); ++level) {
        const GaebNode element = parent.AddChild(name);
        const std::string_view type = BreakdownType(mask, level);
        element.AddText("Type", type);
        if (type == "BoQLevel") {
            AddIfAny(element, "LblBoQBkdn", mask.GetLevelName(level), 40);
        }
        element.AddInt("Length", mask.GetLevelWidth(level));
        AddYesNo(element, "Num", mask.IsNumeric(level));
        // Alignment is stated only for levels that are not numeric.
        if (!mask.IsNumeric(level)) {
            element.AddText("Alignment", mask.IsRightAligned(level) ? "right" : "left");
        }
    }
}

std::string_view COStatusText(LvChangeOrderStatus status) {
    return ToGaebXmlWord(GaebXmlWord::kChangeOrderStatuses, status, "Recog");
}

namespace {
// Shared by writing and by the loss check, so that both draw the line at the same numbers.
bool IsWritableChangeOrderNo(int value) {
    return value >= 1 && value <= kLastChangeOrderNo;
}
}  // namespace

bool WriteChangeOrderNo(GaebNode parent, const chain& number) {
    const int value = number.ToInt();
    // The range is tested first, so a number such as 0 or 1000 leaves the parent untouched.
    return IsWritableChangeOrderNo(value) && parent.AddInt("CONo", value);
}

bool LosesChangeOrderNo(const chain& number) {
    if (number.IsEmpty()) {
        return false;
    }
    bool trailing = false;
    const int value = VunStrToInt(number, &trailing);
    // "12" loses nothing, "12a" loses its trailing letter, and "1000" is out of range.
    return trailing || !IsWritableChangeOrderNo(value);
}

void WriteChangeOrder(GaebNode parent, const chain& number, LvChangeOrderStatus status) {
    // The status depends on the number: without a CONo no COStatus is written either.
    if (WriteChangeOrderNo(parent, number)) {
        parent.AddText("COStatus", COStatusText(status));
    }
}

}  // namespace gaebxml
