// The totals of an LV or a group.
#pragma once

#include <vector>

#include "lvmodel/values/number.h"

// The part of a total that is taxed at one rate.
struct LvVatPart {
    LvNumber amount;  // net
    LvNumber rate;    // in percent
    LvNumber vatAmount;
};

// Sum, discount and VAT of the LV or of a group.
struct LvSums {
    LvNumber summe;
    LvNumber nachlass_proz;  // discount in percent
    LvNumber nachlass_abs;   // discount as an amount
    LvNumber summe_nach_nachlass;
    LvNumber summe_pauschal;  // lump sum
    LvNumber mwst;            // VAT rate in percent
    LvNumber mwst_betrag;
    LvNumber summe_brutto;            // with discount and VAT
    std::vector<LvVatPart> vatParts;  // one for each rate of a split VAT statement
};
