// What can be wrong with the marked elements of a position, and the counters that find it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/texts/text_table.h"
#include "scanline/line_flags.h"

struct ScanFormRecord;
struct ScanLineHead;
struct ScanLineRecord;

// A set of LvFinding bits.
using LvFindings = std::uint32_t;

struct LvFinding {
    enum : LvFindings {
        NoQuantity = 0x001,
        NoUnit = 0x002,  // a unit is only recognised along with a quantity, so no check gives the two unit findings
        NoUnitPrice = 0x004,
        NoTotalPrice = 0x008,
        SeveralQuantities = 0x010,
        SeveralKinds = 0x020,
        SeveralUnitPrices = 0x040,
        SeveralTotalPrices = 0x080,
        SeveralUnits = 0x100,
        ZeroQuantity = 0x200,
        All = 0x3FF,
    };
};

struct LvFindingRow {
    LvFindings finding;
    TextId text;
};

// In the order in which they are shown.
std::vector<LvFindingRow> ListFindings(LvFindings findings);

// How many positions have findings of each group.
struct LvFindingTallies {
    int quantity = 0;
    int unit = 0;
    int kind = 0;
    int unitPrice = 0;
    int totalPrice = 0;

    void TallyFindings(LvFindings ofPosition);
};

// The counters of one position.
class CScanExamineLv {
public:
    static constexpr ScanLineFlags kAllElements =
        ScanLineFlags::Quantity | ScanLineFlags::AnyKind | ScanLineFlags::UnitPrice | ScanLineFlags::TotalPrice;

    explicit CScanExamineLv(const ScanFormRecord& format, ScanLineFlags elements = kAllElements)
        : m_format(format), m_elements(elements) {}

    LvFindings GetEnabled() const { return m_enabled; }
    void SetEnabled(LvFindings findings) { m_enabled = findings; }

    void AddLine(const ScanLineRecord& line);
    void AddLine(const ScanLineHead& line);
    LvFindings Check() const;
    void Reset() { m_counts = {}; }

private:
    struct Counts {
        int quantityLines = 0;
        int nonzeroQuantities = 0;
        int unitPriceLines = 0;
        int totalPriceLines = 0;
        ScanLineFlags kinds = ScanLineFlags::None;
    };

    void AddFlags(ScanLineFlags flags, double quantity);
    bool Examines(ScanLineFlags element) const { return (m_elements & element) != ScanLineFlags::None; }
    bool HasKind(ScanLineFlags kinds) const { return (m_counts.kinds & kinds) != ScanLineFlags::None; }
    LvFindings CheckQuantity() const;
    LvFindings CheckPrices() const;

    const ScanFormRecord& m_format;
    ScanLineFlags m_elements;
    LvFindings m_enabled = LvFinding::All;
    Counts m_counts;
};
