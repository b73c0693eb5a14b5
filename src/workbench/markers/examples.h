// What a marked example tells about the way a tender writes its ordinal numbers, quantities and prices.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/chain.h"
#include "workbench/recognition/numbers.h"

// A separator that was not found stays as before, unless the other one has taken its sign.
NumberNotation MergedNotation(NumberNotation found, NumberNotation before);

// The first sign that is neither letter, digit nor blank; else a blank, if there is one; else `before`.
char LearnOzSeparator(std::string_view oz, char before);

// Nothing when the text does not begin with a number. A separator that the number does not show stays as before.
std::optional<NumberNotation> LearnQuantityNotation(std::string_view text, NumberNotation before);

// One or two prices and the texts around them.
struct PriceExample {
    enum class Fault { None, NoNumber, FirstTextTooLong, TextTooLong, TooManyNumbers };

    Fault fault = Fault::None;
    std::array<chain, 3> texts;  // by ScanFormRecord::PriceText, trimmed
    NumberNotation notation;     // of the number that shows more separators; none if neither has any
};

PriceExample ReadPriceExample(std::string_view text);
