// The marks of base and alternative groups and positions where the exchange phase has no place for them: a bid gives
// its prices to the numbers of the call for bids, which keeps the marks.
#pragma once

#include <cstddef>
#include <string_view>

#include "exportdriver/protocol/position_list.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/objects.h"

class AlternativeLosses {
public:
    // Every group and every position in the order of the LV; `isLost`: whether the file has no place for its mark.
    void AddGroup(const CVunLvGruppe& group, bool isLost);
    void AddPosition(const CVunLvPosition& position, bool isLost);

    // One note for the groups and one for the positions, naming them; `phase` as the notes name it, such as "84".
    void Report(CVunLvDriver& driver, std::string_view phase) const;

private:
    std::size_t m_groups = 0;
    std::size_t m_positions = 0;
    PositionList m_groupMarks;
    PositionList m_positionMarks;
};
