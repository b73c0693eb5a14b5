// Tells the unit price (EP) and the total price (GP) from the other numbers in the price columns of a line.
#pragma once

#include <string_view>

#include "scanline/columns.h"
#include "scanline/form_record.h"

struct PreparedFormat;

// What was not found is empty.
struct PriceColumns {
    ColumnRange textBeforeEp;
    ColumnRange ep;
    ColumnRange textAfterEp;
    ColumnRange gp;
    ColumnRange textAfterGp;
};

// The last two numbers are EP and GP, and a single one is the EP, as far as the format's price texts agree.
PriceColumns FindPrices(std::string_view line, const ScanFormRecord& form, const PreparedFormat& prepared);
