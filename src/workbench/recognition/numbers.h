// Quantities and prices in the notation of a scan format.
#pragma once

#include <string_view>

#include "scanline/columns.h"
#include "scanline/form_record.h"

// NUL stands for no separator.
struct NumberNotation {
    char decimal = '\0';
    char thousands = '\0';

    // As the format stores them.
    static NumberNotation OfQuantities(const ScanFormRecord& form);
    static NumberNotation OfPrices(const ScanFormRecord& form);
    // As numbers are read: where comma or point is one separator, the other sign is the missing one; with neither,
    // the notation is German. A format that has only learnt "1234,50" reads "1.054,00" as one price, not as none.
    NumberNotation Completed() const;

    // The number that begins in this column: an optional minus, groups of digits and optional decimals.
    ColumnRange NumberAt(std::string_view text, int column) const;
    // The first number from this column on.
    ColumnRange FindNumber(std::string_view text, int start = 1) const;
    // The value of the number that the text begins with; 0 when there is none.
    double Parse(std::string_view text) const;
};

inline double ParseQuantity(const ScanFormRecord& form, std::string_view text) {
    return NumberNotation::OfQuantities(form).Completed().Parse(text);
}

inline double ParsePrice(const ScanFormRecord& form, std::string_view text) {
    return NumberNotation::OfPrices(form).Completed().Parse(text);
}
