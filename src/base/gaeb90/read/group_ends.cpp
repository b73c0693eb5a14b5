/*
 * Indexes group ends and sums records by OZ and line number in one pass, so that a lookup takes
 * the first entry with the same OZ at or after the start, unless another Los begins in between.
 */
#include "base/gaeb90/read/group_ends.h"

namespace gaeb90 {

GroupEnds::GroupEnds(const Source& source) {
    Match* awaitsSums = nullptr;
    for (const Record& record : source.Records()) {
        if (record.IsLongOzExtension()) {
            continue;
        }
        // Sums join an end only when they follow it directly, long-OZ extensions aside. The
        // pointer survives later inserts because map nodes do not move.
        Match* const previous = std::exchange(awaitsSums, nullptr);
        if (record.type == RecordType::Los) {
            m_losLines.push_back(record.lineNumber);
        } else if (record.type == RecordType::GroupEnd) {
            awaitsSums = &m_ends[{source.OzOf(record), record.lineNumber}];
            awaitsSums->end = &record;
        } else if (record.type == RecordType::GroupSums) {
            m_sums[{source.OzOf(record), record.lineNumber}].sums = &record;
            if (previous) {
                previous->sums = &record;
            }
        }
    }
}

GroupEnds::Match GroupEnds::Find(const Index& index, const Record& start, const chain& oz) const {
    const auto found = index.lower_bound({oz, start.lineNumber});
    if (found == index.end() || found->first.first != oz) {
        return {};
    }
    const auto nextLos = std::ranges::upper_bound(m_losLines, start.lineNumber);
    return nextLos == m_losLines.end() || found->first.second < *nextLos ? found->second : Match{};
}

}  // namespace gaeb90
