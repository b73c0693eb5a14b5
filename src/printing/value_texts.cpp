#include "printing/value_texts.h"

#include <algorithm>

#include "base/number_text.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

chain NumberToText(const LvNumber& number, int decimals) {
    if (number.IsNull()) {
        return {};
    }
    return chain(FixedPointText(number.GetValue(), decimals, kNumberGrouped | kNumberNational));
}

chain BetragToText(const LvNumber& amount) {
    return NumberToText(amount, TBetrag::kDecimals);
}

chain EpToText(const LvNumber& unitPrice) {
    if (unitPrice.IsNull()) {
        return {};
    }
    const double value = unitPrice.GetValue();
    return NumberToText(unitPrice, VunEqual(value, VunRound(value, 2)) ? 2 : 3);
}

chain MengeToText(const LvNumber& quantity) {
    return NumberToText(quantity, TMenge::kDecimals);
}

chain DateToText(const LvDateTime& date) {
    return date.IsEmpty() ? chain() : date.GetDisplayDate();
}

chain TimeToText(const LvDateTime& date) {
    if (date.IsEmpty()) {
        return {};
    }
    const chain shown = date.FormatDisplay();
    return shown.Right(5);
}

chain OzToText(const LvOzValue& oz) {
    std::string shown;
    const auto add = [&shown](std::string_view part) {
        if (part.find_first_not_of('_') == std::string_view::npos) {
            return;
        }
        if (!shown.empty()) {
            shown += '.';
        }
        shown += part;
    };
    // Without a quote a level is what stands between its dots, and the levels are read in one pass.
    if (std::string_view rest = oz.formatted; std::ranges::none_of(rest, IsQuote)) {
        for (int level = 1; level <= oz.levels && !rest.empty(); ++level) {
            const std::size_t dot = rest.find('.');
            add(Trimmed(rest.substr(0, dot)));
            rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
        }
    } else {
        for (int level = 1; level <= oz.levels; ++level) {
            add(oz.GetLevelText(level, true).View());
        }
    }
    return shown.empty() ? oz.formatted : chain(std::move(shown));
}
