/*
 * Maps a position within a range to a whole percentage and calls OnPercentChanged only when that
 * number changes.
 */
#include "platform/host/progress.h"

#include <algorithm>
#include <utility>

void ProgressRange::SetRange(std::int64_t minimum, std::int64_t maximum) {
    if (minimum < maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
        // Clamps the old position into the new range and recomputes the percentage.
        SetPos(m_position);
    }
}

std::int64_t ProgressRange::SetPos(std::int64_t position) {
    const std::int64_t old = std::exchange(m_position, std::clamp(position, m_minimum, m_maximum));
    // Rounds down: position 50 in 0 to 300 gives 16. SetRange keeps the divisor above zero.
    const auto percent = static_cast<int>((m_position - m_minimum) * 100 / (m_maximum - m_minimum));
    if (std::exchange(m_percent, percent) != percent) {
        OnPercentChanged();
    }
    return old;
}

std::int64_t ProgressRange::SetStep(std::int64_t step) {
    return std::exchange(m_step, step);
}

std::int64_t ProgressRange::StepIt() {
    const std::int64_t next = m_position + m_step;
    return SetPos(next > m_maximum ? m_minimum : next < m_minimum ? m_maximum : next);
}
