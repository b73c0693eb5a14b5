#include "lvmodel/driver/price_repair.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/texts/texts.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/values/amounts.h"
#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"

namespace {

// Of differences in notes, and of a unit price that is computed from the total.
constexpr int kFineDecimals = 3;

chain Shown(double value, int decimals = kFineDecimals) {
    return TEp(value, decimals).Format();
}

// A unit price with its shares, which positions and sub-descriptions have alike.
class UnitPrice {
public:
    UnitPrice(LvNumber& price, LvUnitPriceShares& shares, int decimals)
        : m_price(price), m_shares(shares), m_decimals(decimals) {}

    // True when the price was missing.
    bool FillFromShares() {
        if (m_price.IsSet() || ShareCount() == 0) {
            return false;
        }
        m_price = ShareSum();
        return true;
    }

    // The price holds against its shares. Gives its difference from them when they had to go.
    std::optional<double> DropContradictingShares() {
        if (SharesAddUp()) {
            return std::nullopt;
        }
        const double difference = m_price.GetValue() - ShareSum();
        m_shares = {};
        return difference;
    }

    // True when a share changed.
    bool RoundShares() {
        bool changed = false;
        for (LvNumber& share : m_shares) {
            changed |= Round(share);
        }
        return changed;
    }

    // Gives the text of the old price when it changed.
    std::optional<chain> RoundPrice() {
        const double old = m_price.GetValue();
        return Round(m_price) ? std::optional(Shown(old, m_decimals + 1)) : std::nullopt;
    }

    // Deals what rounding has left over out to the shares in turn, one unit of the last decimal at a time.
    // True when there was anything.
    bool FitSharesToPrice() {
        if (SharesAddUp()) {
            return false;
        }
        const double scale = std::pow(10.0, m_decimals);
        double units = std::round((m_price.GetValue() - ShareSum()) * scale);
        int sharesLeft = ShareCount();
        for (LvNumber& share : m_shares) {
            if (share.IsSet()) {
                const double given = std::copysign(std::ceil(std::abs(units) / sharesLeft--), units);
                share = VunRound(share.GetValue() + given / scale, m_decimals);
                units -= given;
            }
        }
        return true;
    }

private:
    int ShareCount() const { return static_cast<int>(std::ranges::count_if(m_shares, &LvNumber::IsSet)); }

    double ShareSum() const {
        double sum = 0;
        for (const LvNumber& share : m_shares) {
            sum += share.GetValue();
        }
        return sum;
    }

    // A negative share cancels digits: 100.1 - 100 is only as exact as 100 is, not as exact as 0.1.
    bool SharesAddUp() const {
        if (ShareCount() == 0) {
            return true;
        }
        double magnitude = 0;
        for (const LvNumber& share : m_shares) {
            magnitude += std::abs(share.GetValue());
        }
        const double sum = ShareSum();
        return m_price == sum || VunEqual(magnitude, magnitude + m_price.GetValue() - sum);
    }

    bool Round(LvNumber& number) const {
        if (number.IsNull()) {
            return false;
        }
        const LvNumber rounded = VunRound(number.GetValue(), m_decimals);
        // A figure so small that it compares equal to zero is still changed when it becomes zero.
        const bool changed = number != rounded || (rounded.GetValue() == 0 && number.GetValue() != 0);
        number = rounded;
        return changed;
    }

    LvNumber& m_price;
    LvUnitPriceShares& m_shares;
    int m_decimals;
};

class PositionRepair {
public:
    PositionRepair(CVunLvPosition& position, int decimals, int phase, CVunLvDriver& driver)
        : m_position(position),
          m_driver(driver),
          m_decimals(decimals),
          m_phase(phase),
          m_shares(position.Details().upShares),
          m_unitPrice(position.unitPrice, m_shares, decimals),
          m_quantity(position.quantity.IsSet() ? position.quantity : position.Details().bidderQuantity),
          m_afterDiscount(1 - position.Details().discountPercent.GetValue() / 100),
          m_totalBeforeDiscount(m_afterDiscount == 0 ? 0 : RoundAmount(Total() / m_afterDiscount)),
          m_isLumpSum(EqualsNoCase(position.unit, "psch")) {}

    void Run() {
        Repair();
        // The shares are worked on apart, so that a position without any is given no details for them.
        m_position.SetDetail(&LvPositionDetails::upShares, m_shares);
    }

private:
    void Repair() {
        CheckShares();
        if (m_isLumpSum && m_quantity.GetValue() == 0) {
            FillLumpSumQuantity();
        }
        FillMissingFigure();
        CheckTotal();
        RoundPrices();
    }

    double Price() const { return m_position.unitPrice.GetValue(); }
    double Total() const { return m_position.total.GetValue(); }

    double ComputedTotal() const {
        const double gross = RoundAmount(Price() * m_quantity.GetValue());
        return m_afterDiscount == 0 ? 0 : RoundAmount(m_afterDiscount * gross);
    }

    // Files leave out, or state as 0, the totals that do not count towards the sum of the LV.
    bool IsLeftOutOfSum() const { return m_position.ausfArt.IsAlternative() || m_position.bedarfArt.IsOhneGB(); }

    template <class... Arguments>
    void Note(TextId text, const Arguments&... arguments) {
        m_driver.AddNote(VunResChainArgGet(text, m_position.oz.formatted, arguments...));
    }

    void CheckShares() {
        if (m_unitPrice.FillFromShares()) {
            Note(LvImportMsg::PriceFromShares);
        } else if (const auto difference = m_unitPrice.DropContradictingShares()) {
            Note(LvImportMsg::SharesDropped, Shown(*difference));
        }
    }

    void FillLumpSumQuantity() {
        if (m_position.unitPrice.IsNull() || m_position.total.IsNull()) {
            if (Total() != 0) {
                m_quantity = 1;
            }
        } else if (Price() == 0) {
            m_quantity = m_totalBeforeDiscount == 0 ? 0 : 1;
        } else {
            m_quantity = VunRound(m_totalBeforeDiscount / Price(), TMenge::kDecimals);
        }
        m_position.quantity = m_quantity;
    }

    void FillMissingFigure() {
        if (Price() == 0) {
            FillPrice();
        } else if (m_quantity.IsNull()) {
            FillQuantity();
        } else if (m_position.total.IsNull()) {
            FillTotal();
        }
    }

    void FillPrice() {
        if (m_quantity.GetValue() == 0 || m_totalBeforeDiscount == 0) {
            return;
        }
        m_position.unitPrice = VunRound(m_totalBeforeDiscount / m_quantity.GetValue(), kFineDecimals);
        m_quietAboutPrice = m_isLumpSum;
        if (!m_quietAboutPrice) {
            Note(LvImportMsg::PriceComputed);
        }
    }

    void FillQuantity() {
        if (m_totalBeforeDiscount == 0) {
            return;
        }
        m_position.quantity = m_quantity = m_totalBeforeDiscount / Price();
        // A bid repeats no quantities.
        if (m_phase != GaebPhase::kBid) {
            Note(LvImportMsg::QuantityComputed);
        }
    }

    void FillTotal() {
        m_position.total = ComputedTotal();
        m_quietAboutTotal = IsLeftOutOfSum();
        if (!m_quietAboutTotal) {
            Note(LvImportMsg::TotalComputed);
        }
    }

    // Gives the correction, when the total was there and wrong.
    std::optional<double> CorrectTotal() {
        if (m_quantity.IsNull() || m_position.unitPrice.IsNull() || m_position.total.IsNull()) {
            return std::nullopt;
        }
        const LvNumber computed = ComputedTotal();
        if (computed == m_position.total) {
            return std::nullopt;
        }
        const double correction = computed.GetValue() - Total();
        m_position.total = computed;
        return correction;
    }

    void CheckTotal() {
        const auto correction = CorrectTotal();
        if (!correction) {
            return;
        }
        if (IsLeftOutOfSum() || m_position.notApplicable) {
            m_quietAboutTotal = true;
        } else {
            Note(LvImportMsg::TotalCorrected, Shown(*correction));
        }
    }

    void RoundPrices() {
        if (m_unitPrice.RoundShares()) {
            Note(LvImportMsg::SharesRounded, m_decimals);
        }
        if (const auto oldPrice = m_unitPrice.RoundPrice()) {
            if (!m_quietAboutPrice) {
                Note(LvImportMsg::PriceRounded, *oldPrice, m_decimals);
            }
            const double oldTotal = Total();
            if (const auto correction = CorrectTotal(); correction && !m_quietAboutTotal) {
                Note(LvImportMsg::TotalFollowsRounding, Shown(oldTotal), Shown(*correction));
            }
        }
        if (m_unitPrice.FitSharesToPrice()) {
            Note(LvImportMsg::SharesFitted);
        }
    }

    CVunLvPosition& m_position;
    CVunLvDriver& m_driver;
    const int m_decimals;
    const int m_phase;
    LvUnitPriceShares m_shares;
    UnitPrice m_unitPrice;
    LvNumber m_quantity;
    const double m_afterDiscount;  // the factor that the discount leaves
    const double m_totalBeforeDiscount;
    const bool m_isLumpSum;
    // A figure that was put right silently is rounded silently, too.
    bool m_quietAboutPrice = false;
    bool m_quietAboutTotal = false;
};

}  // namespace

void RepairPrices(CVunLvPosition& position, int decimals, int phase, CVunLvDriver& driver) {
    PositionRepair(position, decimals, phase, driver).Run();
}

void RepairPrices(CVunLvUB& subDescription, std::string_view positionOz, int decimals, CVunLvDriver& driver) {
    const auto note = [&](TextId text, const auto&... arguments) {
        driver.AddNote(VunResChainArgGet(text, positionOz, subDescription.number, arguments...));
    };
    UnitPrice unitPrice(subDescription.unitPrice, subDescription.upShares, decimals);

    if (unitPrice.FillFromShares()) {
        note(LvImportMsg::SubPriceFromShares);
    } else if (const auto difference = unitPrice.DropContradictingShares()) {
        note(LvImportMsg::SubSharesDropped, Shown(*difference));
    }
    if (unitPrice.RoundShares()) {
        note(LvImportMsg::SubSharesRounded, decimals);
    }
    if (const auto oldPrice = unitPrice.RoundPrice()) {
        note(LvImportMsg::SubPriceRounded, *oldPrice, decimals);
    }
    if (unitPrice.FitSharesToPrice()) {
        note(LvImportMsg::SubSharesFitted);
    }
}
