// The findings and messages of the LV check.
#pragma once

#include "base/texts/text_table.h"

namespace CheckMsg {

constexpr TextId RepeatFromStart{3400};
constexpr TextId ChooseElement{3401};
constexpr TextId EndStartExport{3402};
constexpr TextId ExportFirst{5100};
// The ids from 5101 to 5110 belong to the findings, one for each bit of LvFinding. Ids must stay
// distinct, as the texts are keyed by them; the numbers around this range are plain messages.
constexpr TextId NoQuantity{5101};
constexpr TextId NoUnit{5102};
constexpr TextId ZeroQuantity{5103};
constexpr TextId SeveralQuantities{5104};
constexpr TextId SeveralUnits{5105};
constexpr TextId SeveralKinds{5106};
constexpr TextId NoUnitPrice{5107};
constexpr TextId NoTotalPrice{5108};
constexpr TextId SeveralUnitPrices{5109};
constexpr TextId SeveralTotalPrices{5110};
constexpr TextId CannotContinue{5111};
constexpr TextId EndOfLv{5112};
constexpr TextId Checking{20101};

}  // namespace CheckMsg
