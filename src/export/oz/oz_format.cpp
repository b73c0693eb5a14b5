#include "export/oz/oz_format.h"

#include <algorithm>
#include <utility>

#include "base/messages.h"
#include "export/drivers/export_driver.h"

namespace {

// The dialog has no room for the two outermost group levels.
constexpr int kFirstSlot = kScanExpMaxLevels - OzFormat::kColumns;

OzFormat::Row RowOf(const ScanExpLevelWidths& slots) {
    OzFormat::Row row;
    std::copy(slots.begin() + kFirstSlot, slots.end(), row.begin());
    return row;
}

}  // namespace

OzFormat::OzFormat(LoadedExportDriver& driver, std::span<const OzListEntry> list, char separator,
                   OzStatistics statistics)
    : m_driver(driver),
      m_list(list),
      m_separator(separator),
      m_outliers(std::move(statistics.outliers)),
      m_found(std::move(statistics.dimensions)) {
    m_form.widths = FoundWidths();
    m_form.message = m_found.message;
    Check(ScanExpOzFormStep::Init);
    CountPositions();
}

OzFormat::Row OzFormat::FoundRow() const {
    return RowOf(FoundWidths());
}

chain OzFormat::FoundMask() const {
    return BuildOzMask(FoundWidths(), true);
}

OzFormat::Row OzFormat::PresetRow() const {
    return RowOf(m_form.widths);
}

chain OzFormat::PresetMask() const {
    return BuildOzMask(PresetRow(), true);
}

OzFormat::Row OzFormat::MaximumRow() const {
    return RowOf(m_form.maxWidths);
}

chain OzFormat::PositionsText() const {
    return VunFormat("%d Positionen, davon %d Unterpositionen", m_counts.positions, m_counts.subPositions);
}

chain OzFormat::InconsistenciesText() const {
    return VunFormat("%d Positionen mit Unstimmigkeiten", m_counts.inconsistent);
}

void OzFormat::SetHasIndex(bool hasIndex) {
    m_found.hasIndex = hasIndex;
    Check(ScanExpOzFormStep::Reset);
    CountPositions();
}

void OzFormat::SetPresetRow(const Row& row) {
    m_form.widths = {};
    std::ranges::copy(row, m_form.widths.begin() + kFirstSlot);
    Check(ScanExpOzFormStep::Edited);
}

OzFormat::Validation OzFormat::Validate() {
    const Row preset = PresetRow();
    const Row maximum = MaximumRow();
    for (int column = 0; column < kColumns; ++column) {
        if (maximum[column] > 0 && preset[column] > maximum[column]) {
            VunMsgError(Msg::NumberOutOfRange, 0, maximum[column]);
            return {.column = column};
        }
    }
    return {.accepted = Check(ScanExpOzFormStep::Adopt)};
}

// Aligned to the right; without an index the last slot stays empty.
ScanExpLevelWidths OzFormat::FoundWidths() const {
    ScanExpLevelWidths slots{};
    int slot = kScanExpMaxLevels - (m_found.hasIndex ? 1 : 2);
    for (int level = std::min(m_found.levels, kScanExpMaxLevels) - 1; level >= 0 && slot >= 0; --level, --slot) {
        slots[slot] = m_found.widths[level];
    }
    return slots;
}

bool OzFormat::Check(ScanExpOzFormStep step) {
    m_form.hasIndex = m_found.hasIndex;
    const bool accepted = m_driver.CheckOzForm(m_found, m_form, step);
    if (step == ScanExpOzFormStep::Init) {
        m_message = m_form.message;
        m_found.hasIndex = m_form.hasIndex;
    }
    if (const chain objection = std::exchange(m_form.message, {}); !objection.IsEmpty()) {
        VunMsgOk(Msg::Verbatim, objection);
    }
    return accepted;
}

void OzFormat::CountPositions() {
    const OzLevels levels = Levels();
    m_counts = {};
    for (const OzListEntry& entry : m_list) {
        const int parts = static_cast<int>(SplitOzLevels(entry.oz, m_separator).size());
        if (levels.IsPosition(parts)) {
            ++m_counts.positions;
            m_counts.subPositions += levels.hasIndex && parts == levels.count ? 1 : 0;
            m_counts.inconsistent += entry.findings != 0 ? 1 : 0;
            m_counts.tallies.TallyFindings(entry.findings);
        }
    }
}
