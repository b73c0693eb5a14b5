#pragma once

#include <limits>

// A number that may be unset: a missing price is not a price of 0.
class LvNumber {
public:
    constexpr LvNumber() = default;
    constexpr LvNumber(double value, bool isNull = false) : m_value(isNull ? kUnset : value) {}

    constexpr void Set(double value, bool isNull = false) { *this = LvNumber(value, isNull); }
    constexpr void SetNull() { m_value = kUnset; }

    // 0 when the number is not set.
    constexpr double GetValue() const { return IsNull() ? 0.0 : m_value; }
    constexpr bool IsNull() const { return m_value != m_value; }
    constexpr bool IsSet() const { return !IsNull(); }

    // Both unset, or both set and equal to 15 significant digits of this number.
    bool operator==(const LvNumber& other) const;

private:
    // "Not a number" stands for "not set", which halves the size of the dozen numbers in every position.
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    double m_value = kUnset;
};
