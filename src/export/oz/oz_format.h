// The rules of the dialog "Ordnungszahlen-Format", in which the user settles the OZ mask with the driver.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "export/oz/oz_statistics.h"
#include "workbench/check/examine_pos.h"

class LoadedExportDriver;

// After every change the dialog shows all values anew. The driver's objections are reported here.
class OzFormat {
public:
    // Six group levels, aligned to the right, then the position and its index.
    static constexpr int kColumns = 8;
    using Row = std::array<int, kColumns>;

    struct Validation {
        bool accepted = false;
        int column = -1;  // the preset that is out of range, if that is the reason
    };

    OzFormat(LoadedExportDriver& driver, std::span<const OzListEntry> list, char separator, OzStatistics statistics);

    // The digits per level; 0 before the first level that occurs.
    Row FoundRow() const;
    chain FoundMask() const;
    Row PresetRow() const;
    chain PresetMask() const;
    // A preset whose maximum is 0 cannot be edited.
    Row MaximumRow() const;
    const chain& Message() const { return m_message; }
    OzLevels Levels() const { return {m_found.levels, m_found.hasIndex}; }

    chain PositionsText() const;
    chain InconsistenciesText() const;
    const LvFindingTallies& Tallies() const { return m_counts.tallies; }

    // For "Zurück" and "Ausreißer", which are off while their list is empty. An outlier is an index into the OZ list.
    std::span<const OzListEntry> OzList() const { return m_list; }
    const std::vector<int>& Outliers() const { return m_outliers; }
    bool CanCorrect() const { return m_counts.inconsistent > 0; }
    bool CanConfirm() const { return !m_form.noOz; }

    void SetHasIndex(bool hasIndex);
    void SetPresetRow(const Row& row);
    // For OK: when it is accepted, the preset has become the driver's mask.
    Validation Validate();

private:
    struct Counts {
        int positions = 0;
        int subPositions = 0;
        int inconsistent = 0;
        LvFindingTallies tallies;
    };

    ScanExpLevelWidths FoundWidths() const;
    bool Check(ScanExpOzFormStep step);
    void CountPositions();

    LoadedExportDriver& m_driver;
    std::span<const OzListEntry> m_list;
    char m_separator;
    std::vector<int> m_outliers;
    ScanExpOzDimRec m_found;
    ScanExpOzFormRec m_form;
    chain m_message;
    Counts m_counts;
};
