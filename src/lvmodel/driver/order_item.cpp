#include "lvmodel/driver/order_item.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"

namespace {

constexpr double kCent = 0.01;
constexpr int kFinestPriceDecimals = 3;  // no GAEB format holds more in a unit price
constexpr int kExactPriceDecimals = 6;

double Amount(double quantity, double unitPrice) {
    return RoundAmount(quantity * unitPrice);
}

// Whether the rounding of a unit price moves the amount for so many units by a cent at most.
bool IsHarmless(double rounded, double exact, double units) {
    return Amount(units, std::abs(rounded - exact)) <= kCent;
}

// Small parts are priced by the hundred or the thousand: in whole cents, 0,40 per 100 would cost nothing.
void DerivePrices(double netPrice, double basis, CVunLvPosition& position, CVunLvDriver& driver) {
    const double quantity = position.quantity.GetValue();
    const double exact = basis == 0 ? netPrice : netPrice / basis;
    const double usual = basis == 0 ? netPrice : RoundAmount(exact);
    const double units = std::max(std::abs(quantity), basis);
    if (IsHarmless(usual, exact, units)) {
        position.unitPrice = usual;
        position.total = Amount(quantity, usual);
        return;
    }
    const double finest = VunRound(exact, kFinestPriceDecimals);
    position.unitPrice = finest;
    position.total = Amount(quantity, exact);
    if (!IsHarmless(finest, exact, units)) {
        driver.AddNote(VunResChainArgGet(LvImportMsg::PriceRounded, Trimmed(position.oz.formatted),
                                         TEp(exact, kExactPriceDecimals).Format(), kFinestPriceDecimals));
    }
}

// The file gives no factor between the two units, so only the user can put such a price right.
void CheckPriceUnit(const CVunLvPosition& position, CVunLvDriver& driver) {
    const std::string_view unit = Trimmed(position.unit);
    const std::string_view priceUnit = Trimmed(position.order->priceUnit);
    if (!unit.empty() && !priceUnit.empty() && !EqualsNoCase(unit, priceUnit)) {
        driver.AddNote(chain("Position ") << Trimmed(position.oz.formatted) << ": Der Preis bezieht sich auf \""
                                          << priceUnit << "\", die Menge auf \"" << unit << "\"!");
    }
}

}  // namespace

void DeriveFromOrderData(CVunLvPosition& position, CVunLvDriver& driver) {
    const CVunLvOrderPosition& order = *position.order;
    if (order.netPrice.IsSet()) {
        DerivePrices(order.netPrice.GetValue(), order.priceBasis.GetValue(), position, driver);
        CheckPriceUnit(position, driver);
    }
    if (order.itemKind == "alternate") {
        position.ausfArt.Set(1, 1);
    } else if (order.itemKind == "provis") {
        position.bedarfArt.kind = LvBedarfArt::Kind::WithTotal;
    }
}
