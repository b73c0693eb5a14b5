/*
 * Writes single values and small blocks under shared rules for empty values, cuts and decimals.
 * AddText drops empty text, so the other writers pass an empty string to leave an element out.
 * Head and item texts beyond their width are written cut, and the cut is recorded in the context:
 * once per label for the head, with item count and OZ for an item. The templates are instantiated
 * at the end for both block types.
 */
#include "exportdriver/gaeb2000/value_writers.h"

#include <algorithm>

#include "base/texts/texts.h"
#include "exportdriver/gaeb/export_texts.h"
#include "lvmodel/values/amounts.h"

namespace gaeb2000_export {
namespace {

constexpr int kPercentDecimals = 2;
constexpr int kMostDecimals = 6;

struct AddressLine {
    std::string_view key;
    chain LvAddress::*member;
    std::size_t width;
    bool required = false;
};

// The order of the table is the order of the output. `Name1` and `PLZ` are required, so even an
// empty address yields these two lines.
constexpr AddressLine kAddressLines[] = {
    {"Name1", &LvAddress::Name1, 40, true}, {"Name2", &LvAddress::Name2, 40},
    {"Name3", &LvAddress::Name3, 40},       {"Name4", &LvAddress::Name4, 40},
    {"Strasse", &LvAddress::Strasse, 40},   {"PLZ", &LvAddress::PLZ, 20, true},
    {"Ort", &LvAddress::Ort, 40},           {"LandBez", &LvAddress::LandBezeichnung, 40},
    {"ILN", &LvAddress::ILN, 20},           {"AnsprPartner", &LvAddress::Ansprechpartner, 40},
    {"Telefon", &LvAddress::Telefon, 20},   {"Fax", &LvAddress::Fax, 20},
    {"Email", &LvAddress::Email, 256},      {"UStIdent", &LvAddress::UstId, 80},
};

// Rounds to six decimals, then raises `decimals` from the usual number until the value survives
// rounding to it. Starting from two, 12.345 is written with three decimals, 5 with two, and
// 1.23456789 as 1.234568. Six is the limit, at which the loop ends in any case.
template <class Block>
void AddUnrounded(Block block, std::string_view key, LvNumber number, int decimals) {
    if (number.IsNull()) {
        return;
    }
    const double value = VunRound(number.GetValue(), kMostDecimals);
    while (decimals < kMostDecimals && VunRound(value, decimals) != value) {
        ++decimals;
    }
    block.AddNumber(key, value, decimals);
}

// The name stands between brackets on one line, and comes from a foreign file.
std::string AttributeKey(const LvUserAttribute& attribute) {
    // Group "A B" and name "x]" first give "_A B_x]" and then "_A_B_x_"; an empty group adds no
    // second underscore. Bytes beyond '~' are replaced one by one, so a letter of two bytes
    // becomes two underscores.
    std::string key = "_" + attribute.group.Str() + (attribute.group.IsEmpty() ? "" : "_") + attribute.name.Str();
    std::ranges::replace_if(
        key, [](unsigned char c) { return c <= ' ' || c > '~' || c == '[' || c == ']'; }, '_');
    return key;
}

}  // namespace

template <class Block>
void AddText(Block block, std::string_view key, std::string_view text, std::size_t width) {
    if (!text.empty()) {
        block.AddText(key, text.substr(0, width));
    }
}

template <class Block>
void AddRequiredText(Block block, std::string_view key, std::string_view text, std::size_t width) {
    AddText(block, key, text.empty() ? "k.A." : text, width);
}

template <class Block>
void AddFlag(Block block, std::string_view key, bool isSet) {
    AddText(block, key, isSet ? "J" : "");
}

// The time is the last five characters of the full display form, such as 07:30. An empty date
// writes neither element.
void AddDate(GaebNode block, std::string_view key, const LvDateTime& date, std::string_view timeKey) {
    if (date.IsEmpty()) {
        return;
    }
    block.AddText(key, date.GetDisplayDate());
    if (!timeKey.empty()) {
        block.AddText(timeKey, date.FormatDisplay().Right(5));
    }
}

template <class Block>
void AddAmount(Block block, std::string_view key, LvNumber amount) {
    if (amount.IsSet()) {
        block.AddNumber(key, amount.GetValue(), TBetrag::kDecimals);
    }
}

template <class Block>
void AddQuantity(Block block, std::string_view key, LvNumber quantity) {
    AddUnrounded(block, key, quantity, TMenge::kDecimals);
}

template <class Block>
void AddPercent(Block block, std::string_view key, LvNumber percent) {
    AddUnrounded(block, key, percent, kPercentDecimals);
}

void AddHeadText(const WriteContext& context, GaebNode block, std::string_view key, std::string_view text,
                 std::size_t width, bool required) {
    const std::string_view shown = text.empty() && required ? "k.A." : text;
    AddText(block, key, shown, width);
    if (shown.size() > width) {
        // The label names the block around an address instead of `Adresse`, which keeps customer
        // and supplier apart: "BestKunde Name1 (40 Zeichen)".
        const GaebNode holder = block.Is("Adresse") ? block.Parent() : block;
        chain label = chain(holder.LocalName()) << ' ' << key << " (" << static_cast<int>(width) << " Zeichen)";
        if (std::ranges::find(context.headCuts, label) == context.headCuts.end()) {
            context.headCuts.push_back(std::move(label));
        }
    }
}

// Unlike in the head, no label is held back as a repeat: each cut is handed on with the number of
// order items so far and the OZ. The caller must therefore have counted the current item before.
void AddItemText(const WriteContext& context, GaebNode block, std::string_view key, std::string_view text,
                 std::size_t width, std::string_view oz, bool required) {
    const std::string_view shown = text.empty() && required ? "k.A." : text;
    AddText(block, key, shown, width);
    if (shown.size() > width) {
        const GaebNode holder = block.Is("Adresse") ? block.Parent() : block;
        context.itemCuts.Add(chain(holder.LocalName()) << ' ' << key << " (" << static_cast<int>(width) << " Zeichen)",
                             context.orderItems, oz);
    }
}

void AddCurrency(const WriteContext& context, GaebNode block, std::string_view currency, std::string_view label) {
    AddHeadText(context, block, "Wae", currency, 4);
    AddHeadText(context, block, "WaeBez", label, 50);
}

// The block is added even for an empty address. Cuts are noted for the item if there is a context
// and an OZ, for the head if there is a context alone, and nowhere without one. An empty `itemOz`
// thus means the head.
void AddAddress(GaebNode block, const LvAddress& address, const WriteContext* context, std::string_view itemOz) {
    const GaebNode lines = block.AddChild("Adresse");
    for (const AddressLine& line : kAddressLines) {
        if (context && !itemOz.empty()) {
            AddItemText(*context, lines, line.key, address.*line.member, line.width, itemOz, line.required);
        } else if (context) {
            AddHeadText(*context, lines, line.key, address.*line.member, line.width, line.required);
        } else {
            (line.required ? AddRequiredText<GaebNode> : AddText<GaebNode>)(lines, line.key, address.*line.member,
                                                                            line.width);
        }
    }
}

// With a number below 1 neither element is written. A status below `Recognized` is raised to it,
// so a numbered change order never goes out with a lower one.
template <class Block>
void AddChangeOrder(Block block, const chain& number, LvChangeOrderStatus status) {
    if (number.ToInt() >= 1) {
        block.AddInt("NachtrNr", number.ToInt());
        block.AddInt("NachtrStatus", static_cast<int>(std::max(status, LvChangeOrderStatus::Recognized)));
    }
}

// Without a sum nothing is written, not even the VAT. A lump sum takes precedence over a discount,
// whose lines are then absent.
void AddSums(GaebNode block, const LvSums& sums, bool withVat) {
    if (sums.summe.IsNull()) {
        return;
    }
    AddAmount(block, "Summe", sums.summe);
    if (sums.summe_pauschal.IsSet()) {
        AddAmount(block, "SummePsch", sums.summe_pauschal);
    } else if (sums.summe_nach_nachlass.IsSet()) {
        AddPercent(block, "NachlassProz", sums.nachlass_proz);
        // Percentage and amount exclude each other: for 1000 less 3 percent, `NachlassProz` is
        // 3.00 and `SummeNachNL` 970.00, while the unset LvNumber makes AddAmount skip
        // `NachlassAbs`.
        AddAmount(block, "NachlassAbs", sums.nachlass_proz.IsSet() ? LvNumber() : sums.nachlass_abs);
        AddAmount(block, "SummeNachNL", sums.summe_nach_nachlass);
    }
    if (withVat) {
        AddPercent(block, "USt", sums.mwst);
        AddAmount(block, "SummeBrutto", sums.summe_brutto);
    }
}

// A catalogue id that the context does not hold is reported through the driver and ends the loop:
// earlier assignments stay written, later ones are not looked at.
template <class Block>
void AddCatalogAssigns(const WriteContext& context, Block block, const LvCatalogAssigns& assigns) {
    for (const LvCatalogAssign& assign : assigns) {
        const auto catalog = context.catalogs.find(assign.catalogId);
        if (catalog == context.catalogs.end()) {
            context.driver.AddError(VunResChainArgGet(GaebExportMsg::UnknownCatalog, assign.catalogId));
            return;
        }
        const auto element = block.AddChild("KatZuord");
        element.AddText("KatNam", catalog->second.name);
        AddText(element, "KatBez", catalog->second.description);
        element.AddText("KatSchl", assign.code);
    }
}

// The keys come from AttributeKey, since a group or name may hold blanks or brackets that would
// break the line.
template <class Block>
void AddUserAttributes(Block block, const LvUserAttributes& attributes) {
    for (const LvUserAttribute& attribute : attributes) {
        block.AddText(AttributeKey(attribute), attribute.value);
    }
}

// The exporter fills both the tree and the composed content of its positions.
template void AddText(GaebNode, std::string_view, std::string_view, std::size_t);
template void AddText(ComposedBlock, std::string_view, std::string_view, std::size_t);
template void AddRequiredText(GaebNode, std::string_view, std::string_view, std::size_t);
template void AddRequiredText(ComposedBlock, std::string_view, std::string_view, std::size_t);
template void AddFlag(GaebNode, std::string_view, bool);
template void AddFlag(ComposedBlock, std::string_view, bool);
template void AddAmount(GaebNode, std::string_view, LvNumber);
template void AddAmount(ComposedBlock, std::string_view, LvNumber);
template void AddQuantity(GaebNode, std::string_view, LvNumber);
template void AddQuantity(ComposedBlock, std::string_view, LvNumber);
template void AddPercent(GaebNode, std::string_view, LvNumber);
template void AddPercent(ComposedBlock, std::string_view, LvNumber);
template void AddChangeOrder(GaebNode, const chain&, LvChangeOrderStatus);
template void AddChangeOrder(ComposedBlock, const chain&, LvChangeOrderStatus);
template void AddCatalogAssigns(const WriteContext&, GaebNode, const LvCatalogAssigns&);
template void AddCatalogAssigns(const WriteContext&, ComposedBlock, const LvCatalogAssigns&);
template void AddUserAttributes(GaebNode, const LvUserAttributes&);
template void AddUserAttributes(ComposedBlock, const LvUserAttributes&);

}  // namespace gaeb2000_export
