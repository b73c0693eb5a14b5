// The prompts, refusals and questions of the markers.
#pragma once

#include "base/texts/text_table.h"

namespace MarkMsg {

// Both are yes/no questions; marks are removed only after a yes.
constexpr TextId RemoveShortTextMarks{3403};
constexpr TextId RemoveHintMarks{3404};

constexpr TextId MarkOz{20001};
// A comment behind an id names the values for its placeholders, in their order. Two values of the
// same type can be swapped without an error from the compiler: PageLines with 2 and 3 must mean
// two header lines and three footer lines.
constexpr TextId OzSeparator{20002};  // separator
constexpr TextId NoOz{20003};
constexpr TextId MarkQuantity{20004};
constexpr TextId QuantitySeparators{20005};  // decimal, thousands
constexpr TextId NoQuantity{20006};
constexpr TextId MarkPageBreak{20007};
constexpr TextId PageLines{20008};  // header lines, footer lines
constexpr TextId NoPageBreak{20009};
constexpr TextId SeveralPageBreaks{20010};
constexpr TextId MarkText{20011};
constexpr TextId MarkIgnoreText{20012};
constexpr TextId IgnoreTextTooLong{20013};
constexpr TextId NoIgnoreText{20014};
constexpr TextId MarkKindText{20015};
constexpr TextId KindTextTooLong{20016};
constexpr TextId NoKindText{20017};
constexpr TextId MarkPrices{20018};
constexpr TextId PriceSeparators{20019};  // decimal, thousands
constexpr TextId NothingUsable{20020};
constexpr TextId PriceTextTooLong{20021};
constexpr TextId TooManyPrices{20022};
constexpr TextId DefineUnit{20050};  // word

}  // namespace MarkMsg
