/*
 * Builds the value text of LV elements from numbers, dates, enumerators and strings. The helpers
 * at the top each format one value; the constructors pass the first text to the base class and
 * append any others in a fixed order. A missing value inside a list is still appended as an empty
 * or blank text, so the values after it keep their place. A missing group, a count of zero or less
 * and a breakdown with nothing set leave the element without further values.
 */
#include "lvmodel/elements/typed_elements.h"

#include <algorithm>
#include <vector>

#include "base/strings.h"

namespace {

constexpr int kAmountDecimals = 2;
constexpr int kQuantityDecimals = 3;

// An unset number is all blanks.
chain NumberText(LvNumber number, int decimals, int width = 0) {
    // With the default width of 0 an unset number becomes an empty text; with a width of 7 it
    // becomes seven blanks and still fills its column.
    return number.IsSet() ? chain(number.GetValue(), decimals, kNumberGerman | kNumberGrouped, width)
                          : chain(' ', width);
}

chain ShareText(LvNumber number) {
    constexpr int kDecimals = 3;
    constexpr int kWidth = 7;
    return NumberText(number, kDecimals, kWidth);
}

std::span<const LvNumber> UpToLastSet(std::span<const LvNumber> numbers) {
    // Cuts from the back alone: 12.5, unset, 3, unset becomes 12.5, unset, 3, so the 3 is still
    // the third share. The result is a view of the caller's numbers and must not outlive them.
    while (!numbers.empty() && numbers.back().IsNull()) {
        numbers = numbers.first(numbers.size() - 1);
    }
    return numbers;
}

chain DateText(const LvDateTime& date) {
    if (date.IsEmpty()) {
        return {};
    }
    const chain withTime = date.FormatDisplay();
    // Tests the formatted text, not the time itself, so this depends on FormatDisplay putting the
    // time last.
    return withTime.View().ends_with("00:00") ? date.GetDisplayDate() : withTime;
}

std::string_view VersionText(ScanTextVersion version) {
    switch (version) {
        case ScanTextVersion::Kurz: return "Kurz";
        case ScanTextVersion::Lang: return "Lang";
        default: return "KurzLang";
    }
}

}  // namespace

// A false flag changes the code to None, while the kind stays Bool.
CScanLvElementBool::CScanLvElementBool(ScanLvCode code, bool flag)
    : CScanLvElement(flag ? code : ScanLvCode::None, ScanLvKind::Bool) {}

CScanLvElementDouble::CScanLvElementDouble(ScanLvCode code, double value, int decimals)
    : CScanLvElement(code, ScanLvKind::Double, NumberText(value, decimals)) {}

// The number is grouped like a price, so 1234 is written as 1.234.
CScanLvElementInt::CScanLvElementInt(ScanLvCode code, int value)
    : CScanLvElement(code, ScanLvKind::Int, NumberText(value, 0)) {}

CScanLvElementDateTime::CScanLvElementDateTime(ScanLvCode code, const LvDateTime& date)
    : CScanLvElement(code, ScanLvKind::DateTime, DateText(date)) {}

CScanLvElementWaehrung::CScanLvElementWaehrung(ScanLvCode code, std::string_view currency, std::string_view label)
    : CScanLvElement(code, ScanLvKind::Waehrung, currency) {
    AppendValue(label, true);
}

CScanLvElementEPAnteile::CScanLvElementEPAnteile(ScanLvCode code, int count, std::string_view names,
                                                 std::string_view text)
    : CScanLvElement(code, ScanLvKind::EPAnteile, count > 0 ? chain(count) : chain()) {
    if (count <= 0) {
        return;
    }
    AppendValue(text, false);
    // The count comes from a file, and no line has room for more parts than it has columns.
    std::vector<std::string_view> shares = Split(names, '\n');
    // Makes the list exactly as long as the count, up to the limit: with a count of 3 and two
    // names the third is empty, and with a count of 1 the second name is dropped.
    shares.resize(std::min(count, kScanLineColumns));
    for (const std::string_view& name : shares) {
        // Compares addresses, not texts, so a name that equals the last one is not taken for it.
        AppendValue(name, &name == &shares.back());
    }
}

CScanLvElementKurzLang::CScanLvElementKurzLang(ScanLvCode code, ScanTextVersion version)
    : CScanLvElement(code, ScanLvKind::KurzLang, VersionText(version)) {}

CScanLvElementZuordnungsZahl::CScanLvElementZuordnungsZahl(ScanLvCode code, std::string_view group,
                                                           std::string_view number)
    : CScanLvElement(code, ScanLvKind::ZuordnungsZahl, group) {
    if (!group.empty()) {
        AppendValue(number, true);
    }
}

// Group 0 is passed on as an empty text, which makes the other constructor leave out the number
// too. Number 0 in a real group is still written.
CScanLvElementZuordnungsZahl::CScanLvElementZuordnungsZahl(ScanLvCode code, int group, int number)
    : CScanLvElementZuordnungsZahl(code, group != 0 ? chain(group) : chain(), chain(number)) {}

// When a share is set but the unit price is not, the first value is a blank column, not an empty
// text.
CScanLvElementEPAufgliederung::CScanLvElementEPAufgliederung(ScanLvCode code, LvNumber unitPrice,
                                                             std::span<const LvNumber> shares)
    : CScanLvElement(code, ScanLvKind::EPAufgliederung,
                     unitPrice.IsSet() || !UpToLastSet(shares).empty() ? ShareText(unitPrice) : chain()) {
    for (const LvNumber share : UpToLastSet(shares)) {
        AppendValue(ShareText(share), false);
    }
}

CScanLvElementZuschlagsPos::CScanLvElementZuschlagsPos(ScanLvCode code, LvNumber amount, LvNumber percent)
    : CScanLvElement(code, ScanLvKind::ZuschlagsPos, NumberText(amount, kAmountDecimals)) {
    AppendValue(NumberText(percent, kAmountDecimals), true);
}

CScanLvElementTeilMenge::CScanLvElementTeilMenge(ScanLvCode code, LvNumber quantity, std::string_view firstText,
                                                 std::string_view secondText, const LvDateTime& date)
    : CScanLvElement(code, ScanLvKind::TeilMenge, NumberText(quantity, kQuantityDecimals)) {
    AppendValue(firstText, false);
    AppendValue(secondText, false);
    // An empty date is appended as an empty text, and a time of day is left out.
    AppendValue(date.IsEmpty() ? chain() : date.GetDisplayDate(), true);
}

CScanLvElementTextErg::CScanLvElementTextErg(ScanLvCode code, bool byBidder, std::string_view text,
                                             std::string_view extraText)
    : CScanLvElement(code, byBidder ? ScanLvKind::TB : ScanLvKind::TA, text) {
    AppendValue(extraText, true);
}

// The quotes are written for an empty OZ too. One operand has to be a chain for the + to join
// texts.
CScanLvElementFremdOz::CScanLvElementFremdOz(ScanLvCode code, std::string_view oz)
    : CScanLvElement(code, ScanLvKind::FremdOz, '\'' + chain(oz) + '\'') {}
