// The positions that one kind of repair or loss concerns, named in one message instead of a message each: the
// exports name what they lose or mend, the imports what they round.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/chain.h"

class PositionList {
public:
    // `number` counts the positions of the export in their order; positions that follow each other form a run.
    void Add(std::size_t number, std::string_view oz);

    bool IsEmpty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    // "01.01.01 bis 01.20.50, 02.03.01": the first runs, then how many positions the others hold.
    chain Text() const;

private:
    static constexpr std::size_t kNamedRuns = 20;

    struct Run {
        chain first;
        chain last;
        std::size_t next = 0;  // the number that would continue the run
    };
    std::vector<Run> m_runs;  // at most kNamedRuns
    std::size_t m_count = 0;
    std::size_t m_unnamed = 0;  // positions beyond the named runs
};
