#include "printing/value_texts.h"

#include "base/number_text.h"
#include "lvmodel/values/amounts.h"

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
    for (int level = 1; level <= oz.levels; ++level) {
        const chain part = oz.GetLevelText(level, true);
        if (part.IsEmpty() || part.View().find_first_not_of('_') == std::string_view::npos) {
            continue;
        }
        shown += (shown.empty() ? "" : ".") + part.Str();
    }
    return shown.empty() ? oz.formatted : chain(shown);
}
