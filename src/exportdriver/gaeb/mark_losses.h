// The marks of groups and positions that an exchange phase has no place for, such as the base and alternative marks
// in a bid, which gives its prices to the numbers of the call for bids that keeps the marks.
#pragma once

#include <cstddef>
#include <string_view>

#include "lvmodel/driver/driver.h"
#include "lvmodel/driver/position_list.h"
#include "lvmodel/objects/objects.h"

enum class LostMark : unsigned {
    Alternative = 1U << 0U,      // base or alternative
    Provisional = 1U << 1U,      // with or without its total
    LeadDescription = 1U << 2U,  // its text leads those that follow
    NotApplicable = 1U << 3U,
    ToBeSurcharged = 1U << 4U,  // a surcharge position takes it in
    Surcharge = 1U << 5U,       // is a surcharge position
    LumpSum = 1U << 6U,
    FreeQuantity = 1U << 7U,  // the bidder gives the quantity
    ChangeOrder = 1U << 8U,
};

// The kinds of marks that a file has no place for.
class LostMarks {
public:
    constexpr LostMarks() = default;
    constexpr LostMarks(LostMark mark) : m_bits(static_cast<unsigned>(mark)) {}  // NOLINT: one mark is a set of marks
    constexpr LostMarks operator|(LostMarks other) const { return LostMarks(m_bits | other.m_bits); }
    constexpr bool Has(LostMark mark) const { return (m_bits & static_cast<unsigned>(mark)) != 0; }
    // The set when `isLost`, else none.
    constexpr LostMarks If(bool isLost) const { return isLost ? *this : LostMarks(); }

private:
    constexpr explicit LostMarks(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

class MarkLosses {
public:
    // Every group and every position in the order of the LV, with the kinds of marks that the file has no place for.
    void AddGroup(const CVunLvGruppe& group, LostMarks lost);
    void AddPosition(const CVunLvPosition& position, LostMarks lost, bool isSurcharge = false);

    // One note for each kind of mark, naming the groups or positions; `phase` as the notes name it, such as "84".
    void Report(CVunLvDriver& driver, std::string_view phase) const;

private:
    static constexpr std::size_t kKinds = 9;
    std::size_t m_groups = 0;
    std::size_t m_positions = 0;
    PositionList m_groupMarks[kKinds];
    PositionList m_positionMarks[kKinds];
};
