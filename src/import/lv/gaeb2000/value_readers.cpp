/*
 * Reads single values and the small blocks that recur in GAEB 2000 elements, such as addresses,
 * currency, sums and catalogue assignments. The readers of single values take an absent node and
 * answer with a neutral value: unset, false, 0 or a null character. Their forms with a key look up
 * the child and hand it on. Most block readers pass the block and its key list to ReportRepeated
 * before they copy the values, and those that fill lists append, so one list can gather several
 * blocks.
 */
#include "import/lv/gaeb2000/value_readers.h"

#include <algorithm>
#include <ranges>

#include "base/strings.h"
#include "import/lv/gaeb2000/block_values.h"
#include "lvmodel/gaeb_values.h"
#include "platform/os/code_page.h"

namespace gaeb2000 {
namespace {

// This table drives ReadAddress and also yields the keys in `kAddress`, so a new address line
// needs just one new entry here.
constexpr std::pair<std::string_view, chain LvAddress::*> kAddressLines[] = {
    {"Name1", &LvAddress::Name1},     {"Name2", &LvAddress::Name2},
    {"Name3", &LvAddress::Name3},     {"Name4", &LvAddress::Name4},
    {"Strasse", &LvAddress::Strasse}, {"PLZ", &LvAddress::PLZ},
    {"Ort", &LvAddress::Ort},         {"LandBez", &LvAddress::LandBezeichnung},
    {"ILN", &LvAddress::ILN},         {"AnsprPartner", &LvAddress::Ansprechpartner},
    {"Telefon", &LvAddress::Telefon}, {"Fax", &LvAddress::Fax},
    {"Email", &LvAddress::Email},     {"UStIdent", &LvAddress::UstId},
};
// Built from the table at compile time, so the keys that are checked and the keys that are read
// cannot drift apart.
constexpr BlockKeys kAddress{[] {
    std::array<std::string_view, std::size(kAddressLines)> names;
    std::ranges::copy(kAddressLines | std::views::keys, names.begin());
    return names;
}()};
constexpr BlockKeys kAddressHolder{std::to_array<std::string_view>({"Adresse"})};
constexpr BlockKeys kCurrency{std::to_array<std::string_view>({"Wae", "WaeBez"})};
constexpr BlockKeys kSums{std::to_array<std::string_view>(
    {"Summe", "NachlassProz", "NachlassAbs", "SummeNachNL", "SummePsch", "USt", "SummeBrutto"})};
constexpr BlockKeys kCatalogAssign{std::to_array<std::string_view>({"KatNam", "KatSchl", "KatBez"})};

}  // namespace

LvNumber ReadNumber(GaebNode value) {
    // Absent and unreadable values both end as an unset number, which differs from a 0 that the
    // file states.
    const auto number = value ? value.Number() : std::nullopt;
    return number ? LvNumber(*number) : LvNumber();
}

LvNumber ReadNumber(GaebNode block, std::string_view key) {
    return ReadNumber(block.Child(key));
}

bool IsYes(GaebNode value) {
    // Only exactly "J" is a yes; "j" and "Ja" are not.
    return value && value.Text() == "J";
}

bool IsYes(GaebNode block, std::string_view key) {
    return IsYes(block.Child(key));
}

char ReadLetter(GaebNode value) {
    return value ? AnsiUpper(value.Text().Left()) : '\0';
}

char ReadLetter(GaebNode block, std::string_view key) {
    return ReadLetter(block.Child(key));
}

int ReadInt(GaebNode value) {
    return value ? value.Int() : 0;
}

LvChangeOrderStatus ParseStatus(GaebNode value) {
    const auto status = static_cast<LvChangeOrderStatus>(ReadInt(value));
    // The number comes from the file and may fit no status, so anything outside this range becomes
    // None. The check relies on the values from Recognized to Approved being without gaps.
    const bool isKnown = status >= LvChangeOrderStatus::Recognized && status <= LvChangeOrderStatus::Approved;
    return isKnown ? status : LvChangeOrderStatus::None;
}

LvDateTime ReadDate(GaebNode block, std::string_view dateKey, std::string_view timeKey) {
    const GaebNode date = block.Child(dateKey);
    chain day = date.Text();
    // Without a date the result is unset, even if the block has a time.
    if (IsBlank(day)) {
        return {};
    }
    // Short forms are filled up in front to DD.MM.YYYY, which the fixed columns below need: "2024"
    // becomes "01.01.2024", "05.2024" becomes "01.05.2024", and ten characters stay as they are.
    day = (day.Len() < 5 ? "01.01." : day.Len() < 8 ? "01." : "") + day;
    const GaebNode time = block.Child(timeKey);
    const chain clock = time.Text();
    // The pieces are cut by position and the separators are not looked at: "05.03.2024" and
    // "14:30" give day 5, month 3, year 2024, hour 14 and minute 30.
    return CheckedGaebDate({.year = day.Mid(6, 4).ToInt(),
                            .month = day.Mid(3, 2).ToInt(),
                            .day = day.Mid(0, 2).ToInt(),
                            .hour = clock.Mid(0, 2).ToInt(),
                            .minute = clock.Mid(3, 2).ToInt()},
                           date, time);
}

LvDateTime ReadVersionDate(GaebNode block, std::string_view monthKey) {
    // The key of the year is the same for all callers; only the month's key differs between
    // blocks.
    return LvDateTime::FromOleDate(
        {.year = block.Child("VersJahr").Int(), .month = block.Child(monthKey).Int(), .day = 1});
}

void ReadAddress(GaebNode block, LvAddress& address) {
    ReportRepeated(block, kAddressHolder);
    // Without an `Adresse` the address keeps what it had. With one, each line of the table is set
    // anew.
    if (const GaebNode lines = block.Child("Adresse")) {
        ReportRepeated(lines, kAddress);
        for (const auto& [key, line] : kAddressLines) {
            address.*line = lines.Text(key);
        }
    }
}

void ReadCurrency(GaebNode block, CVunLvHeader& header) {
    ReportRepeated(block, kCurrency);
    // The label is taken only together with the currency itself; a block with `WaeBez` alone
    // changes nothing, and a currency read earlier stays.
    if (block.Child("Wae").HasText()) {
        header.currency = block.Text("Wae");
        header.currencyLabel = block.Text("WaeBez");
    }
}

LvSums ReadSums(GaebNode block) {
    ReportRepeated(block, kSums);
    return {.summe = ReadNumber(block, "Summe"),
            .nachlass_proz = ReadNumber(block, "NachlassProz"),
            .nachlass_abs = ReadNumber(block, "NachlassAbs"),
            .summe_nach_nachlass = ReadNumber(block, "SummeNachNL"),
            .summe_pauschal = ReadNumber(block, "SummePsch"),
            .mwst = ReadNumber(block, "USt"),
            .summe_brutto = ReadNumber(block, "SummeBrutto")};
}

void ReadKatZuord(GaebNode block, LvCatalogAssigns& assigns) {
    ReadKatZuord(block.Children("KatZuord"), assigns);
}

void ReadKatZuord(GaebNodeRange assigns, LvCatalogAssigns& into) {
    for (const GaebNode assign : assigns) {
        ReportRepeated(assign, kCatalogAssign);
        // Appends without looking for duplicates, so the same assignment given twice is listed
        // twice.
        into.push_back({.catalogId = assign.Text("KatNam"), .code = assign.Text("KatSchl")});
    }
}

void ReadUserAttributes(GaebNode block, LvUserAttributes& attributes) {
    for (const GaebNode value : block.Children()) {
        // Names without a leading underscore belong to the format, not to a program, and the three
        // names here are kept out as well.
        if (!value.Name().starts_with('_') || value.Is("_VUN_Dummy") || value.Is("_VunDummy") ||
            value.Is("_VunFremdOz")) {
            continue;
        }
        // `_VunInfo` has no second underscore, so it is renamed to split into "VUN" and "Info"
        // like the others.
        const std::string_view name = value.Is("_VunInfo") ? "VUN_Info" : value.Name().substr(1);
        const auto separator = name.find('_');
        if (separator == name.npos) {
            attributes.push_back({.name = name, .value = value.Text()});
        } else {
            // The first underscore after the leading one separates, and later ones stay in the
            // name: `_Abc_Len_2` gives "Abc" and "Len_2".
            attributes.push_back({name.substr(0, separator), name.substr(separator + 1), value.Text()});
        }
    }
}

}  // namespace gaeb2000
