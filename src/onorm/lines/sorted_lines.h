// The lines of an ÖNORM B file in the order of their keys, in memory that does not grow with the file: a group's sums
// come at its end but stand before its positions, so the lines cannot go out as they come.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "onorm/lines/line.h"
#include "platform/os/file_io.h"

namespace onorm {

struct KeyedLine {
    std::array<char, kKeyWidth> key;  // the key that the line had when it was put
    std::array<char, kLineWidth> text;

    std::string_view Key() const { return {key.data(), key.size()}; }
    std::string_view Text() const { return {text.data(), text.size()}; }
};

class SortedLines {
public:
    // Where the lines that do not fit in memory wait: beside the file that will be written to `target`.
    explicit SortedLines(std::filesystem::path target) : m_target(std::move(target)) {}

    // A line with the key of one put before replaces it. False when the lines cannot be kept.
    bool Put(const KeyedLine& line);

    // The number of keys.
    std::size_t Count() const;
    // Each line once, by key; false when the lines kept aside cannot be read or `take` says false.
    bool ForEach(const std::function<bool(const KeyedLine&)>& take) const;

private:
    static constexpr std::size_t kLinesInMemory = 32768;
    static constexpr std::size_t kLinesBeforeRoom = 1024;

    struct Run {
        std::int64_t first;  // the offset of the run's first line in the file
        std::size_t count;
    };

    bool PutAside();

    std::filesystem::path m_target;
    std::vector<KeyedLine> m_lines;      // in the order they came, the replaced ones too
    std::vector<std::uint32_t> m_order;  // the lines that count, by key
    os::Descriptor m_file;               // the runs put aside, each in key order
    std::vector<Run> m_runs;
    std::int64_t m_fileSize = 0;
    bool m_failed = false;
};

}  // namespace onorm
