// Finds the records that end a group. They carry its sums, which the caller gets with the group's start.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "base/gaeb90/read/source.h"

namespace gaeb90 {

class GroupEnds {
public:
    struct Match {
        const Record* end = nullptr;   // 31
        const Record* sums = nullptr;  // 32
    };

    explicit GroupEnds(const Source& source);

    // Both look no further than the end of the Los, since each Los numbers its groups anew.
    Match FindEnd(const Record& start, const chain& oz) const { return Find(m_ends, start, oz); }
    const Record* FindSums(const Record& start, const chain& oz) const { return Find(m_sums, start, oz).sums; }

private:
    using Index = std::map<std::pair<chain, int>, Match>;  // by OZ and line number

    Match Find(const Index& index, const Record& start, const chain& oz) const;

    Index m_ends;
    Index m_sums;
    std::vector<int> m_losLines;
};

}  // namespace gaeb90
