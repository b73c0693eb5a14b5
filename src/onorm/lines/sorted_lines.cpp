#include "onorm/lines/sorted_lines.h"

#include <algorithm>
#include <cstring>
#include <queue>

#include "platform/os/temporary.h"

namespace onorm {

namespace {

// The runs are written and read so many lines at a time.
constexpr std::size_t kBlockLines = 512;

int CompareKeys(const KeyedLine& a, const KeyedLine& b) {
    return std::memcmp(a.key.data(), b.key.data(), kKeyWidth);
}

// A run put aside, read a block at a time.
class RunReader {
public:
    RunReader(const os::Descriptor& file, std::int64_t first, std::size_t count)
        : m_file(file), m_next(first), m_left(count) {}

    // Null at the end of the run or on failure, which `Failed` tells.
    const KeyedLine* Current() {
        if (m_at == m_block.size()) {
            const std::size_t count = std::min(m_left, kBlockLines);
            m_block.resize(count);
            m_at = 0;
            const auto bytes = static_cast<std::int64_t>(count * sizeof(KeyedLine));
            if (count == 0 || m_file.ReadAt(m_next, m_block.data(), count * sizeof(KeyedLine)) != bytes) {
                m_failed = m_failed || count > 0;
                m_block.clear();
                m_left = 0;
                return nullptr;
            }
            m_next += bytes;
            m_left -= count;
        }
        return &m_block[m_at];
    }
    void Next() { ++m_at; }
    bool Failed() const { return m_failed; }

private:
    const os::Descriptor& m_file;
    std::int64_t m_next;
    std::size_t m_left;
    std::vector<KeyedLine> m_block;
    std::size_t m_at = 0;
    bool m_failed = false;
};

}  // namespace

// Lines come nearly in key order: only a group's end and the LV's end go back. So a line is most often appended, and
// otherwise finds its place, or the line that it replaces, by a binary search.
bool SortedLines::Put(const KeyedLine& line) {
    if (m_lines.size() == kLinesInMemory && !PutAside()) {
        return false;
    }
    // A file of more lines than a few takes the room of all that memory holds at once: grown by doubling, the lines
    // would leave as much room again behind them, which the heap keeps.
    if (m_lines.size() == kLinesBeforeRoom) {
        m_lines.reserve(kLinesInMemory);
        m_order.reserve(kLinesInMemory);
    }
    const auto number = static_cast<std::uint32_t>(m_lines.size());
    m_lines.push_back(line);
    if (m_order.empty() || CompareKeys(m_lines[m_order.back()], line) < 0) {
        m_order.push_back(number);
        return true;
    }
    const auto at = std::ranges::lower_bound(
        m_order, line, [](const KeyedLine& a, const KeyedLine& b) { return CompareKeys(a, b) < 0; },
        [&](std::uint32_t index) -> const KeyedLine& { return m_lines[index]; });
    if (at != m_order.end() && CompareKeys(m_lines[*at], line) == 0) {
        *at = number;
    } else {
        m_order.insert(at, number);
    }
    return true;
}

bool SortedLines::PutAside() {
    if (m_failed) {
        return false;
    }
    if (!m_file) {
        m_file = os::OpenNamelessFileBeside(m_target);
    }
    if (!m_file) {
        m_failed = true;
        return false;
    }
    // A block at a time: the run whole in key order would take the room of the lines in memory once more.
    const std::int64_t first = m_fileSize;
    std::vector<KeyedLine> block;
    block.reserve(std::min(kBlockLines, m_order.size()));
    for (std::size_t at = 0; at < m_order.size(); at += block.size()) {
        block.clear();
        for (std::size_t index = at; index < m_order.size() && block.size() < kBlockLines; ++index) {
            block.push_back(m_lines[m_order[index]]);
        }
        const std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size() * sizeof(KeyedLine));
        if (!m_file.WriteAt(m_fileSize, bytes)) {
            m_failed = true;
            return false;
        }
        m_fileSize += static_cast<std::int64_t>(bytes.size());
    }
    m_runs.push_back({first, m_order.size()});
    m_lines.clear();
    m_order.clear();
    return true;
}

std::size_t SortedLines::Count() const {
    if (m_runs.empty()) {
        return m_order.size();
    }
    std::size_t count = 0;
    ForEach([&](const KeyedLine&) { return ++count > 0; });
    return count;
}

// Of the lines with one key, the one put last counts: the one from the latest run, and the lines in memory are later
// than every run. A source goes on for as long as its lines come before those of all others, which is most of the
// time: the runs interleave only where a group's end or the LV's end went back.
bool SortedLines::ForEach(const std::function<bool(const KeyedLine&)>& take) const {
    if (m_failed) {
        return false;
    }
    if (m_runs.empty()) {
        return std::ranges::all_of(m_order, [&](std::uint32_t index) { return take(m_lines[index]); });
    }
    std::vector<RunReader> runs;
    runs.reserve(m_runs.size());
    for (const Run& run : m_runs) {
        runs.emplace_back(m_file, run.first, run.count);
    }
    const std::size_t inMemory = runs.size();
    std::size_t memoryAt = 0;
    std::vector<const KeyedLine*> heads(inMemory + 1);
    const auto advance = [&](std::size_t source) {
        if (source < inMemory) {
            runs[source].Next();
            heads[source] = runs[source].Current();
        } else {
            heads[source] = ++memoryAt < m_order.size() ? &m_lines[m_order[memoryAt]] : nullptr;
        }
    };
    const auto later = [&](std::size_t a, std::size_t b) {  // whether a comes after b
        const int order = CompareKeys(*heads[a], *heads[b]);
        return order > 0 || (order == 0 && a < b);
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> waiting(later);
    for (std::size_t source = 0; source <= inMemory; ++source) {
        heads[source] = source < inMemory ? runs[source].Current() : m_order.empty() ? nullptr : &m_lines[m_order[0]];
        if (heads[source]) {
            waiting.push(source);
        }
    }
    while (!waiting.empty()) {
        const std::size_t source = waiting.top();
        waiting.pop();
        for (;;) {
            const KeyedLine& line = *heads[source];
            while (!waiting.empty() && CompareKeys(*heads[waiting.top()], line) == 0) {
                const std::size_t replaced = waiting.top();
                waiting.pop();
                advance(replaced);
                if (heads[replaced]) {
                    waiting.push(replaced);
                }
            }
            if (!take(line)) {
                return false;
            }
            advance(source);
            if (!heads[source]) {
                break;
            }
            if (!waiting.empty() && CompareKeys(*heads[source], *heads[waiting.top()]) >= 0) {
                waiting.push(source);
                break;
            }
        }
    }
    return std::ranges::none_of(runs, &RunReader::Failed);
}

}  // namespace onorm
