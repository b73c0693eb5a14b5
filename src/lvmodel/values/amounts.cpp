/*
 * Rounds the stored value in place and, separately, formats it, so formatting never changes the
 * value.
 */
#include "lvmodel/values/amounts.h"

void TRoundedDouble::Round(int decimals) {
    constexpr double kLargestRounded = 1e100;
    // A NaN fails this comparison too and stays as it is.
    if (m_value <= kLargestRounded) {
        m_value = VunRound(m_value, decimals);
    }
}

chain TRoundedDouble::Format() const {
    return {m_value, m_decimals, kNumberGrouped | kNumberNational};
}
