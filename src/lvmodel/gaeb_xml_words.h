// The words that GAEB DA XML has for the enumerations of the LV model, each at the index of its value.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

// An empty word stands for a value that the format has no word for.
using GaebXmlWords = std::span<const std::string_view>;

namespace GaebXmlWord {

// Our private child of a `BoQCtgy` that only stands in for an omitted level.
constexpr std::string_view kOmittedLevelMark = "VUN:AusgelasseneStufe";

constexpr std::string_view kTextVersions[] = {"AllTxt", "OutTxt", "DetailTxt"};
constexpr std::string_view kChangeOrderStatuses[] = {"",         "Recog",     "Filed",    "Offered", "Withdrawn",
                                                     "Rejected", "ObjToRecj", "FormAckn", "Approved"};
constexpr std::string_view kChangeOrderPhases[] = {"", "CallChangOrder", "SupplBid", "SupplAgree"};
constexpr std::string_view kChangeOrderInitiators[] = {"", "Owner", "Contractor"};
constexpr std::string_view kCatalogAssignTypes[] = {"", "Unique", "Multi", "Percentaged", "Absolute", "PctAbs"};
constexpr std::string_view kCatalogShareKinds[] = {"", "Absolut", "Pct"};
constexpr std::string_view kSurchargeKinds[] = {"IdentAsMark", "AllInCat", "ListInSubQty"};
constexpr std::string_view kDayKinds[] = {"work days", "week days", "calendar days"};
constexpr std::string_view kRebMethods[] = {"REB23003-1979", "REB23003-2009"};

// These are the names of the elements that hold the value.
constexpr std::string_view kPriceModificationKinds[] = {"DiscountPcnt", "DiscountAbs", "MarkupPcnt", "MarkupAbs",
                                                        "Multiplicator"};

constexpr std::string_view kInvoiceTypes[] = {
    "",
    "deduction",
    "final account",
    "part final account",
    "advance payment",
    "single invoice",
    "pro forma invoice",
    "reviewed invoice",
};

constexpr std::string_view kInvoiceShareTypes[] = {
    "basic amount",
    "security deposit for fulfillment of a contract",
    "security deposit for requirements off defects",
    "security deposit",
    "contract penalty",
    "construction sign building-blackboard",
    "power consumed on site",
    "water",
    "preparation",
    "insurance against builder's risk",
    "construction withholding tax",
    "other type of discount",
    "amount payments received",
    "amount invoices",
    "outstanding amount",
    "subtotal",
    "small contract extra amount",
    "percentage extra or deduction amount",
    "discount",
    "VAT",
};

}  // namespace GaebXmlWord

// The value of exactly this word; `otherwise` for any other word and for none.
template <class Enum>
constexpr Enum FromGaebXmlWord(GaebXmlWords words, std::string_view word, Enum otherwise) {
    const auto found = std::ranges::find(words, word);
    return word.empty() || found == words.end() ? otherwise : static_cast<Enum>(found - words.begin());
}

// The word for this value; `otherwise` when there is none.
template <class Enum>
constexpr std::string_view ToGaebXmlWord(GaebXmlWords words, Enum value, std::string_view otherwise = {}) {
    const auto index = static_cast<std::size_t>(value);
    return index < words.size() && !words[index].empty() ? words[index] : otherwise;
}
