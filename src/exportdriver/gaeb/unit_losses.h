// What the GAEB formats lose of units: four characters is all they hold, and in GAEB 90 and GAEB 2000 a lump sum is
// one only by its unit.
#pragma once

#include <cstddef>
#include <string_view>

#include "lvmodel/driver/driver.h"
#include "lvmodel/driver/position_list.h"
#include "lvmodel/objects/objects.h"

class UnitLosses {
public:
    // `unitPriceWritten`: whether the file gets the position's unit price, which tells a "psch" item from a lump sum.
    void AddPosition(const CVunLvPosition& position, bool unitPriceWritten = false);
    // Named with the position it belongs to.
    void AddSubDescription(const CVunLvUB& subDescription);
    // Whether the format marks a lump sum, or knows one only by the unit "psch".
    enum class LumpSums { ByUnit, Marked };
    // One note for each kind, naming the positions; `format` as the notes name it, such as "GAEB90".
    void Report(CVunLvDriver& driver, std::string_view format, LumpSums lumpSums = LumpSums::ByUnit) const;

private:
    void AddCutUnit();

    std::size_t m_positions = 0;
    std::size_t m_lastCut = 0;  // the position last named for it
    chain m_lastOz;
    PositionList m_cutUnits;
    PositionList m_lumpSumMarks;     // of lump sums whose unit is not "psch"
    PositionList m_unclearLumpSums;  // "psch" positions that a reader would take for what they are not
};
