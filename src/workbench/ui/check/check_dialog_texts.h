// The labels of the dialogs of the LV check.
#pragma once

#include "base/texts/text_table.h"

namespace CheckUi {

constexpr TextId StartCaption{24300};
constexpr TextId Where{24301};
constexpr TextId FromStart{24302};
constexpr TextId FromCursor{24303};
constexpr TextId What{24304};
constexpr TextId Quantities{24305};
constexpr TextId Units{24306};
constexpr TextId Kinds{24307};
constexpr TextId UnitPrices{24308};
constexpr TextId TotalPrices{24309};
constexpr TextId Start{24310};

constexpr TextId TalliesCaption{24320};
constexpr TextId Tally{24321};
constexpr TextId Show{24322};
constexpr TextId Quantity{24323};
constexpr TextId Unit{24324};
constexpr TextId Kind{24325};
constexpr TextId UnitPrice{24326};
constexpr TextId TotalPrice{24327};

constexpr TextId PositionCaption{24330};
constexpr TextId Oz{24331};
constexpr TextId Findings{24332};
constexpr TextId Hide{24333};
constexpr TextId Repeat{24334};
constexpr TextId Next{24335};

}  // namespace CheckUi
