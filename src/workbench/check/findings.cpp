/*
 * Turns the marks on a position's lines into a set of finding bits. AddLine feeds the counters
 * line by line, Check judges them once the position is complete, and Reset must come before the
 * next one. The bits can then be listed with their texts or tallied by group over many positions.
 */
#include "workbench/check/findings.h"

#include <bit>

#include "scanline/form_record.h"
#include "scanline/line_record.h"
#include "workbench/check/check_texts.h"

namespace {

// ListFindings keeps this order, whatever the values of the bits; a finding without a row here
// would never be listed.
constexpr LvFindingRow kFindings[] = {
    {LvFinding::ZeroQuantity, CheckMsg::ZeroQuantity},
    {LvFinding::NoQuantity, CheckMsg::NoQuantity},
    {LvFinding::NoUnit, CheckMsg::NoUnit},
    {LvFinding::NoUnitPrice, CheckMsg::NoUnitPrice},
    {LvFinding::NoTotalPrice, CheckMsg::NoTotalPrice},
    {LvFinding::SeveralUnitPrices, CheckMsg::SeveralUnitPrices},
    {LvFinding::SeveralTotalPrices, CheckMsg::SeveralTotalPrices},
    {LvFinding::SeveralQuantities, CheckMsg::SeveralQuantities},
    {LvFinding::SeveralUnits, CheckMsg::SeveralUnits},
    {LvFinding::SeveralKinds, CheckMsg::SeveralKinds},
};

// For something that a position has exactly once.
LvFindings CheckCount(int count, LvFindings none, LvFindings several) {
    if (count == 1) {
        return 0;
    }
    return count == 0 ? none : several;
}

}  // namespace

std::vector<LvFindingRow> ListFindings(LvFindings findings) {
    std::vector<LvFindingRow> rows;
    for (const LvFindingRow& row : kFindings) {
        if (findings & row.finding) {
            rows.push_back(row);
        }
    }
    return rows;
}

void LvFindingTallies::TallyFindings(LvFindings ofPosition) {
    // A group counts a position once, even if several of its bits are set.
    const auto any = [=](LvFindings group) { return (ofPosition & group) != 0 ? 1 : 0; };
    quantity += any(LvFinding::NoQuantity | LvFinding::SeveralQuantities | LvFinding::ZeroQuantity);
    unit += any(LvFinding::NoUnit | LvFinding::SeveralUnits);
    kind += any(LvFinding::SeveralKinds);
    unitPrice += any(LvFinding::NoUnitPrice | LvFinding::SeveralUnitPrices);
    totalPrice += any(LvFinding::NoTotalPrice | LvFinding::SeveralTotalPrices);
}

void CScanExamineLv::AddLine(const ScanLineRecord& line) {
    AddFlags(line.lineFlags, line.quantity);
}

void CScanExamineLv::AddLine(const ScanLineHead& line) {
    AddFlags(line.lineFlags, line.quantity);
}

void CScanExamineLv::AddFlags(ScanLineFlags flags, double quantity) {
    const auto has = [flags](ScanLineFlags flag) { return (flags & flag) != ScanLineFlags::None; };
    if (has(ScanLineFlags::Quantity)) {
        ++m_counts.quantityLines;
        m_counts.nonzeroQuantities += quantity != 0 ? 1 : 0;
    }
    m_counts.unitPriceLines += has(ScanLineFlags::UnitPrice) ? 1 : 0;
    m_counts.totalPriceLines += has(ScanLineFlags::TotalPrice) ? 1 : 0;
    // Kinds count only where they are checked: a text position or an alternative is spared other findings only then.
    m_counts.kinds |= flags & ScanLineFlags::AnyKind & m_elements;
}

LvFindings CScanExamineLv::Check() const {
    LvFindings findings = 0;
    // Each kind is one bit, so the same kind on two lines still counts as one; two different kinds
    // give a count of 2 and the finding.
    if (std::popcount(static_cast<std::uint32_t>(m_counts.kinds & m_elements)) > 1) {
        findings |= LvFinding::SeveralKinds;
    }
    // A text position needs neither quantity nor prices, but several kinds are still reported for
    // it.
    if (!HasKind(ScanLineFlags::Textposition)) {
        findings |= CheckQuantity() | CheckPrices();
    }
    return findings & m_enabled;
}

LvFindings CScanExamineLv::CheckQuantity() const {
    // A format that has no place for the quantity cannot be blamed for a missing one.
    if (!Examines(ScanLineFlags::Quantity) || m_format.quantityFirst == 0) {
        return 0;
    }
    // This comes before the count: two lines with quantity 0 give ZeroQuantity, while 0 and 5 give
    // SeveralQuantities.
    if (m_counts.quantityLines > 0 && m_counts.nonzeroQuantities == 0) {
        return LvFinding::ZeroQuantity;
    }
    return CheckCount(m_counts.quantityLines, LvFinding::NoQuantity, LvFinding::SeveralQuantities);
}

LvFindings CScanExamineLv::CheckPrices() const {
    if (m_format.priceFirst == 0) {
        return 0;
    }
    LvFindings findings = 0;
    if (Examines(ScanLineFlags::UnitPrice)) {
        findings |= CheckCount(m_counts.unitPriceLines, LvFinding::NoUnitPrice, LvFinding::SeveralUnitPrices);
    }
    if (Examines(ScanLineFlags::TotalPrice)) {
        findings |= CheckCount(m_counts.totalPriceLines, LvFinding::NoTotalPrice, LvFinding::SeveralTotalPrices);
    }
    // These are priced, but do not enter the sum.
    if (HasKind(ScanLineFlags::Alternativposition | ScanLineFlags::BedarfOhneGB)) {
        // Only the missing total is forgiven; a missing unit price or several totals remain
        // findings.
        findings &= ~LvFinding::NoTotalPrice;
    }
    return findings;
}
