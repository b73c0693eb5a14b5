// Quantities, unit prices and amounts as they are shown: 1.234,50.
#pragma once

#include "base/chain.h"
#include "base/number_text.h"

// A number with a fixed count of decimals in its text. Rounding the value is a step of its own.
class TRoundedDouble {
public:
    double GetValue() const { return m_value; }
    int GetDecimals() const { return m_decimals; }

    // Rounds half away from zero; a value above 1e100 stays as it is.
    void Round(int decimals);
    // German notation with groups of thousands.
    chain Format() const;
    void FormatInto(chain& text) const { text = Format(); }

protected:
    TRoundedDouble(double value, int decimals) : m_value(value), m_decimals(decimals) {}

private:
    double m_value;
    int m_decimals;
};

// A quantity (Menge).
struct TMenge : TRoundedDouble {
    static constexpr int kDecimals = 3;
    explicit TMenge(double value = 0) : TRoundedDouble(value, kDecimals) {}
};

// An amount of money (Betrag).
struct TBetrag : TRoundedDouble {
    static constexpr int kDecimals = 2;
    explicit TBetrag(double value = 0) : TRoundedDouble(value, kDecimals) {}
};

// To whole cents.
inline double RoundAmount(double amount) {
    return VunRound(amount, TBetrag::kDecimals);
}

// A unit price (Einheitspreis).
struct TEp : TRoundedDouble {
    TEp(double value, int decimals) : TRoundedDouble(value, decimals) {}
};
