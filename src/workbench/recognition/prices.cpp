#include "workbench/recognition/prices.h"

#include <optional>
#include <utility>

#include "platform/os/code_page.h"
#include "workbench/format/prepared_format.h"
#include "workbench/recognition/numbers.h"

namespace {

using Match = std::optional<RegExpMatch>;

bool IsBlankBetween(std::string_view line, int left, int right) {
    return !TrimColumnRange(line, {left + 1, right - 1});
}

// Each of these finds a price text in its place next to a price.

Match FindBeforeEp(VunRegExp& pattern, std::string_view line, const PriceColumns& prices) {
    Match before;
    for (Match match = pattern.SearchFirst(line); match && match->first < prices.ep.first;
         match = pattern.SearchNext()) {
        before = match;
    }
    return before && IsBlankBetween(line, before->last, prices.ep.first) ? before : std::nullopt;
}

Match FirstFromEp(VunRegExp& pattern, std::string_view line, const PriceColumns& prices) {
    Match match = pattern.SearchFirst(line);
    while (match && match->first < prices.ep.first) {
        match = pattern.SearchNext();
    }
    return match;
}

Match IfRightBehind(ColumnRange price, std::string_view line, Match match) {
    return match && match->first > price.last && IsBlankBetween(line, price.last, match->first) ? match : std::nullopt;
}

Match FindAfterEp(VunRegExp& pattern, std::string_view line, const PriceColumns& prices) {
    return IfRightBehind(prices.ep, line, FirstFromEp(pattern, line, prices));
}

Match FindAfterGp(VunRegExp& pattern, std::string_view line, const PriceColumns& prices) {
    Match match = FirstFromEp(pattern, line, prices);
    // The same text, usually the currency, may stand behind the EP too.
    if (match && match->first > prices.ep.last && match->first < prices.gp.last) {
        match = pattern.SearchNext();
    }
    return IfRightBehind(prices.gp, line, match);
}

struct PriceTextRule {
    ScanEntryText ScanFormRecord::*text;
    Match (*find)(VunRegExp&, std::string_view, const PriceColumns&);
    ColumnRange PriceColumns::*columns;
};

// In the order of ScanFormRecord::PriceText.
constexpr PriceTextRule kRules[] = {
    {&ScanFormRecord::priceTextBeforeEp, FindBeforeEp, &PriceColumns::textBeforeEp},
    {&ScanFormRecord::priceTextAfterEp, FindAfterEp, &PriceColumns::textAfterEp},
    {&ScanFormRecord::priceTextAfterGp, FindAfterGp, &PriceColumns::textAfterGp},
};

struct PriceTexts {
    std::string_view line;
    const ScanFormRecord& form;
    const PreparedFormat& prepared;

    // Notes where the text stands. False when it is faulty, or required and not in its place.
    bool Check(ScanFormRecord::PriceText which, PriceColumns& prices) const {
        const PriceTextRule& rule = kRules[which];
        VunRegExp* pattern = prepared.pricePatterns[which].get();
        if (!pattern) {
            return (form.*rule.text).IsEmpty();
        }
        const Match match = rule.find(*pattern, line, prices);
        if (match) {
            prices.*rule.columns = {match->first, match->last};
        }
        return match || (form.priceTextFlags[which] & ScanEntryOption::Required) == 0;
    }
};

// A blank, a bracket or a currency sign may stand against a price, as in "(1.250,00)" or "12,50€".
bool IsBesidePrice(std::string_view line, int column) {
    constexpr std::string_view kBeside = " ()[]€$£"_ansi;
    return column < 1 || column > std::ssize(line) || kBeside.find(line[column - 1]) != kBeside.npos;
}

// Digits that run on into other characters belong to a word of the text, as in "C35/45", "206-1" or "11,5cm", and so
// does a number that the price columns cut, or one that a comma of the sentence ends, as in "DIN V 106, KS-R".
bool StandsAlone(std::string_view line, ColumnRange number, const NumberNotation& notation) {
    return IsBesidePrice(line, number.first - 1) && IsBesidePrice(line, number.last + 1) &&
           (notation.decimal == '\0' || line[number.last - 1] != notation.decimal);
}

bool HasText(const ScanFormRecord& form, ScanFormRecord::PriceText which);

// The words of a sentence that begins in the text columns before the price columns run on up to the number, with no
// wider gap between them than a print leaves in a sentence, as in "Gerüste stellt der Bauherr, Vorhaltedauer 12
// Wochen". A price stands apart from the text before it.
bool InRunningText(std::string_view line, ColumnRange number, const ScanFormRecord& form) {
    constexpr int kGap = 3;
    int blanks = 0;
    bool hasLetter = false;
    bool fromText = false;
    for (int column = number.first - 1; column >= 1 && blanks < kGap; --column) {
        const char c = line[column - 1];
        if (c == ' ') {
            ++blanks;
            continue;
        }
        blanks = 0;
        hasLetter = hasLetter || IsAnsiAlpha(c);
        fromText = fromText || (form.textFirst != 0 && column >= form.textFirst && column < form.priceFirst);
    }
    return hasLetter && fromText;
}

PriceColumns FindCandidates(std::string_view line, const ScanFormRecord& form) {
    const NumberNotation notation = NumberNotation::OfPrices(form).Completed();
    const std::string_view upToLast = TextOfColumns(line, {1, form.priceLast});
    // Where the format names price texts, they tell the prices from the numbers of the text.
    const bool withoutTexts = !HasText(form, ScanFormRecord::kBeforeEp) && !HasText(form, ScanFormRecord::kAfterEp) &&
                              !HasText(form, ScanFormRecord::kAfterGp);
    ColumnRange previous;
    ColumnRange last;
    for (ColumnRange number = notation.FindNumber(upToLast, form.priceFirst); number;
         number = notation.FindNumber(upToLast, number.last + 1)) {
        if (StandsAlone(line, number, notation) && !(withoutTexts && InRunningText(line, number, form))) {
            previous = std::exchange(last, number);
        }
    }
    return previous ? PriceColumns{.ep = previous, .gp = last} : PriceColumns{.ep = last};
}

bool HasText(const ScanFormRecord& form, ScanFormRecord::PriceText which) {
    return !(form.*kRules[which].text).IsEmpty();
}

// Where the format names the texts that stand beside its prices, a number that none of them frames belongs to the
// running text, as in "Vorhaltedauer 12 Wochen, Gerüste mit mehr als 2 m". A price whose own texts the format leaves
// open is framed by those of the other; a unit price alone, by the text after the total right behind it.
PriceColumns KeepFramed(PriceColumns prices, const PriceTexts& texts) {
    const ScanFormRecord& form = texts.form;
    if (!HasText(form, ScanFormRecord::kBeforeEp) && !HasText(form, ScanFormRecord::kAfterEp) &&
        !HasText(form, ScanFormRecord::kAfterGp)) {
        return prices;
    }
    const bool epHasTexts = HasText(form, ScanFormRecord::kBeforeEp) || HasText(form, ScanFormRecord::kAfterEp);
    const bool ownEp = prices.textBeforeEp || prices.textAfterEp;
    const bool ownGp = static_cast<bool>(prices.textAfterGp);
    bool framedEp = ownEp;
    if (!epHasTexts && !prices.gp) {
        PriceColumns alone{.ep = prices.ep, .gp = prices.ep};
        framedEp = texts.Check(ScanFormRecord::kAfterGp, alone) && alone.textAfterGp;
        prices.textAfterEp = alone.textAfterGp;
    } else if (!epHasTexts) {
        framedEp = ownGp;
    }
    const bool framedGp = prices.gp && (ownGp || (!HasText(form, ScanFormRecord::kAfterGp) && framedEp));
    if (framedEp) {
        return framedGp ? prices : PriceColumns{prices.textBeforeEp, prices.ep, prices.textAfterEp};
    }
    return framedGp ? PriceColumns{.ep = prices.gp, .textAfterEp = prices.textAfterGp} : PriceColumns{};
}

}  // namespace

PriceColumns FindPrices(std::string_view line, const ScanFormRecord& form, const PreparedFormat& prepared) {
    const PriceTexts texts{line, form, prepared};
    // When the texts do not fit the first candidate, the second may be an EP on its own.
    for (PriceColumns prices = FindCandidates(line, form); prices.ep; prices = {.ep = prices.gp}) {
        if (texts.Check(ScanFormRecord::kBeforeEp, prices) && texts.Check(ScanFormRecord::kAfterEp, prices)) {
            if (prices.gp && !texts.Check(ScanFormRecord::kAfterGp, prices)) {
                prices.gp = {};
            }
            return KeepFramed(prices, texts);
        }
    }
    return {};
}
