/*
 * Converts the fields of GAEB 90 records into values of the LV model. Columns count from 1 and
 * include both ends. Numbers for which 0 means nothing given are marked as not set, here and
 * through UnlessZero. ReadStlb and ReadZA get private lines and divide them: the first decodes
 * lines of type kStlbRecord, the second leaves these out.
 */
#include "import/lv/gaeb90/values.h"

#include "base/gaeb90/layout.h"
#include "base/strings.h"
#include "lvmodel/values/amounts.h"

namespace gaeb90 {
namespace {

constexpr int kPercentDecimals = 4;  // a factor has six
constexpr int kFirstYearOf1900 = 81;

constexpr Columns kStlbCatalog{3, 12};
constexpr Columns kStlbKey{13, 74};
constexpr std::string_view kOwnInfo = "71VUN-Info:";

std::string_view Field(std::string_view text, Columns at) {
    return VunStrCpyRange(text, at.first, at.last);
}

int IntegerAt(std::string_view text, Columns at) {
    return VunStrToInt(Field(text, at));
}

// It describes the file, not the LV, and must not go on into a file of another dialect.
bool IsDialectMark(std::string_view line) {
    const std::string_view content = Trimmed(Field(line, kContent));
    return TypeOf(line) == RecordType::DialectMark && (content == kWyxMark || content == kOstrelMark);
}

// The words of an STLB key, which come in pairs of name and value.
class KeyWords {
public:
    explicit KeyWords(chain key) : m_words(std::move(key), ' ') {}

    // Once a name is out of order, nothing more is read.
    bool Take(std::string_view name, chain& value) {
        // The name must match and a value must follow it, or m_inOrder turns false for good. After
        // that a chain value is left as it was, while the int overload below sets its value from
        // an empty text.
        m_inOrder = m_inOrder && m_words && *m_words == name && ++m_words;
        if (m_inOrder) {
            value = *m_words;
            ++m_words;
        }
        return m_inOrder;
    }

    bool Take(std::string_view name, int& value) {
        chain text;
        Take(name, text);
        value = text.ToInt();
        return m_inOrder;
    }

private:
    IterTokensOfChain m_words;
    bool m_inOrder = true;
};

}  // namespace

LvNumber DiscountPercent(double factor) {
    // Factor 0.95 gives 5. Factor 0 would give 100 percent, so it is marked as not set.
    return {VunRound((1 - factor) * 100, kPercentDecimals), factor == 0};
}

LvSums MakeSums(const VunLvGaebSums& sums) {
    LvSums result{.summe = UnlessZero(sums.total),
                  .nachlass_proz = DiscountPercent(sums.discountFactor),
                  .nachlass_abs = UnlessZero(sums.discountAmount),
                  .summe_pauschal = UnlessZero(sums.lumpSum),
                  .mwst = UnlessZero(sums.vatPercent),
                  .summe_brutto = UnlessZero(sums.grossTotal)};
    // The factor goes before the amount if both are given. A total of 1000 gives 970 with factor
    // 0.97, or with an amount of 30 and no factor. With neither, the sum after discount stays
    // unset.
    if (sums.total != 0 && sums.discountFactor != 0) {
        result.summe_nach_nachlass = RoundAmount(sums.total * sums.discountFactor);
    } else if (sums.total != 0 && sums.discountAmount != 0) {
        result.summe_nach_nachlass = RoundAmount(sums.total - sums.discountAmount);
    }
    return result;
}

LvDateTime MakeDate(std::string_view date, std::string_view time) {
    const int year = IntegerAt(date, {7, 8});
    // Year 80 becomes 2080 and year 81 becomes 1981.
    return LvDateTime::FromOleDate({.year = year + (year < kFirstYearOf1900 ? 2000 : 1900),
                                    .month = IntegerAt(date, {4, 5}),
                                    .day = IntegerAt(date, {1, 2}),
                                    .hour = IntegerAt(time, {1, 2}),
                                    .minute = IntegerAt(time, {4, 5})});
}

LvDescriptionStamp ReadStlb(std::span<const std::string_view> lines) {
    LvDescriptionStamp stlb;
    chain key;
    for (const std::string_view line : lines) {
        // The first line that has a catalogue name sets it.
        if (stlb.catalogName.IsEmpty()) {
            stlb.catalogName = Trimmed(Field(line, kStlbCatalog));
        }
        // The blank keeps the last word of one line apart from the first word of the next.
        key << Field(line, kStlbKey) << ' ';
    }

    KeyWords words(std::move(key));
    // The key gives only year and month, so the day is fixed at 1.
    LvDateValue version{.day = 1};
    if (words.Take("VJ", version.year) && words.Take("VM", version.month)) {
        stlb.versionDate = LvDateTime::FromOleDate(version);
    }
    words.Take("LB", stlb.workCategory);
    words.Take("TLG", stlb.group);
    LvStlbIdentifier identifier;
    // Only complete triples are stored. The loop ends at the first word that breaks the order BM,
    // BMI, AP, or at the end of the key.
    while (words.Take("BM", identifier.characteristicIdent) && words.Take("BMI", identifier.characteristicIndex) &&
           words.Take("AP", identifier.valueIdent)) {
        stlb.identifiers.push_back(identifier);
    }
    return stlb;
}

void ReadZA(std::span<const std::string_view> lines, LvUserAttributes& attributes) {
    for (const std::string_view line : lines) {
        const RecordType type = TypeOf(line);
        // Left out are lines that are read elsewhere or describe the file itself: STLB references,
        // dialect marks and foreign OZs under the program's own mark.
        if (static_cast<int>(type) == kStlbRecord || IsDialectMark(line) ||
            (type == RecordType::ForeignOz && Field(line, kForeignOzMark) == kOwnMark)) {
            continue;
        }
        if (line.starts_with(kOwnInfo)) {
            attributes.push_back({.group = kOwnMark, .name = "Info", .value = line.substr(kOwnInfo.size())});
        } else {
            // Other lines are named after their record type, so type 72 gives ZA72.
            attributes.push_back({.name = chain("ZA") + Field(line, kType), .value = Field(line, kContent)});
        }
    }
}

}  // namespace gaeb90
