/*
 * Compares optional numbers, settling the unset case first because a NaN does not even equal
 * itself.
 */
#include "lvmodel/values/number.h"

#include "base/number_text.h"

bool LvNumber::operator==(const LvNumber& other) const {
    if (IsNull() || other.IsNull()) {
        return IsNull() == other.IsNull();
    }
    return VunEqual(m_value, other.m_value);
}
