// Values as reports show them: groups of three digits and a decimal comma, empty when the value is not set.
#pragma once

#include "base/chain.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"
#include "lvmodel/values/oz_value.h"

chain BetragToText(const LvNumber& amount);   // 2 decimals
chain EpToText(const LvNumber& unitPrice);    // 2, or 3 where the third is not 0
chain MengeToText(const LvNumber& quantity);  // 3 decimals
chain NumberToText(const LvNumber& number, int decimals);
chain DateToText(const LvDateTime& date);  // DD.MM.YYYY
chain TimeToText(const LvDateTime& date);  // hh:mm
// The OZ as a reader expects it: without the padding of its levels and without a level that the LV leaves out.
chain OzToText(const LvOzValue& oz);
