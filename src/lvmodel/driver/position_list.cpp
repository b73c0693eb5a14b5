/*
 * Folds consecutive positions into runs as they are added and writes the runs out as one line of
 * text.
 */
#include "lvmodel/driver/position_list.h"

#include "base/texts/text_table.h"
#include "base/texts/texts.h"

namespace {

constexpr TextId kFurtherPositions{5212};  // their number

const TextTable kTexts(BaseTexts(), {{kFurtherPositions, " und %s weitere"}});

}  // namespace

void PositionList::Add(std::size_t number, std::string_view oz) {
    ++m_count;
    // Numbers 1, 2 and 5 give two runs: after 2 the first expects 3, so 5 opens another. Once a
    // position goes unnamed, all later ones do.
    if (!m_runs.empty() && m_runs.back().next == number && m_unnamed == 0) {
        m_runs.back().last = chain(oz);
        ++m_runs.back().next;
    } else if (m_runs.size() < kNamedRuns && m_unnamed == 0) {
        m_runs.push_back({chain(oz), chain(oz), number + 1});
    } else {
        ++m_unnamed;
    }
}

chain PositionList::Text() const {
    chain text;
    for (const Run& run : m_runs) {
        text << (text.IsEmpty() ? "" : ", ") << run.first;
        if (run.last != run.first) {
            text << " bis " << run.last;
        }
    }
    // Counts positions, not runs.
    if (m_unnamed > 0) {
        text << VunResChainArgGet(kFurtherPositions, chain(m_unnamed));
    }
    return text;
}
