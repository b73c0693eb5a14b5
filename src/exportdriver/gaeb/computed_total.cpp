/*
 * Adds up an LV while its groups and positions pass by in order. Open groups form a stack; an
 * amount goes to the innermost one, and a group hands its final amount to its parent when an
 * element outside it arrives. Total ends all that are still open.
 */
#include "exportdriver/gaeb/computed_total.h"

#include "lvmodel/values/amounts.h"

namespace {

bool IsCarriedOut(const LvAusfArt& kind) {
    return kind.kind != LvAusfArt::Kind::Alternative && kind.kind != LvAusfArt::Kind::BaseDeferred;
}

// Must test the same fields as FinalAmountOf, or a closed group would be labelled wrongly.
bool GivesItsSum(const LvSums& sums) {
    return sums.summe_pauschal.IsSet() || sums.summe_nach_nachlass.IsSet() || sums.summe.IsSet();
}

// The first sum that is set wins, even if it is zero: with a summe_pauschal of 140 and a summe of
// 150, the group counts 140.
double FinalAmountOf(const LvSums& sums, double computed) {
    for (const LvNumber amount : {sums.summe_pauschal, sums.summe_nach_nachlass, sums.summe}) {
        if (amount.IsSet()) {
            return amount.GetValue();
        }
    }
    return RoundAmount(computed);
}

// The OZ must be deeper than the group, so a group does not hold itself or its siblings.
bool Holds(const LvOzValue& group, const LvOzValue& oz) {
    return oz.levels > group.levels && oz.GetParent(group.levels).formatted == group.formatted;
}

}  // namespace

void ComputedTotal::AddGroup(const CVunLvGruppe& group) {
    CloseGroupsOutside(group.oz);
    m_open.push_back({.oz = group.oz, .sums = group.sums, .counts = IsCarriedOut(group.ausfArt)});
}

void ComputedTotal::AddPosition(const CVunLvPosition& position) {
    // Runs for positions that count for nothing too, as they also show that a group has ended.
    CloseGroupsOutside(position.oz);
    const bool counts = IsCarriedOut(position.ausfArt) && !position.bedarfArt.IsOhneGB() && !position.notApplicable;
    Innermost() += counts ? RoundAmount(position.total.GetValue()) : 0;
}

double ComputedTotal::Total() {
    CloseGroupsOutside({});
    return RoundAmount(m_total);
}

void ComputedTotal::CloseGroupsOutside(const LvOzValue& oz) {
    while (!m_open.empty() && !Holds(m_open.back().oz, oz)) {
        // Copied and popped first, so that Innermost below means the parent. If 01.01 holds 100
        // and 50, the next group 02 first closes 01.01, which adds 150 to 01, and then 01, which
        // adds its amount to the total. A group that does not count is still listed in m_closed,
        // but adds 0.
        const Open group = m_open.back();
        m_open.pop_back();
        const double total = FinalAmountOf(group.sums, group.computed);
        m_closed.push_back({.oz = group.oz, .total = total, .given = GivesItsSum(group.sums)});
        Innermost() += group.counts ? total : 0;
    }
}

double& ComputedTotal::Innermost() {
    return m_open.empty() ? m_total : m_open.back().computed;
}
