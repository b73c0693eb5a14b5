// What an export leaves out because its format or its exchange phase has no place for it.
#pragma once

#include <set>
#include <string_view>

#include "lvmodel/driver/driver.h"
#include "lvmodel/values/number.h"

// In the order of their names in the text `GaebExportMsg::LossNames`.
enum class Loss {
    SurchargePositions,
    SubDescriptions,
    Prices,
    SubDescriptionPrices,
    Quantities,
    Decimals,
    Texts,
    Notes,
    BidderComments,
    PositionKinds,
    CatalogAssigns,
    Addresses,
    AwardData,
};

// Collects the kinds of loss, since a message for each position would bury all others in the protocol.
class Losses {
public:
    void Add(Loss loss) { m_losses.insert(loss); }
    bool Has(Loss loss) const { return m_losses.contains(loss); }
    void AddIf(bool isLost, Loss loss) {
        if (isLost) {
            Add(loss);
        }
    }
    // For a quantity or price that is written with that many decimals.
    void AddIfRounded(LvNumber number, int decimals);

    // One note for all of them; none when nothing is lost.
    void Report(CVunLvDriver& driver, std::string_view phase) const;

private:
    std::set<Loss> m_losses;
};
