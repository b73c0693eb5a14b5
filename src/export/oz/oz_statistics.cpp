#include "export/oz/oz_statistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "scanline/line_record.h"
#include "scanline/oz.h"

namespace {

// How often each value occurs: a length of a level, or a number of levels.
class Histogram {
public:
    void Add(std::size_t value) { ++m_counts[std::min(value, m_counts.size() - 1)]; }
    int Largest() const { return LargestAbove(0); }

    // The largest value that is no rarity.
    int Expected(int outlierPercent) const {
        const std::int64_t total = std::accumulate(m_counts.begin(), m_counts.end(), std::int64_t{0});
        return LargestAbove(std::max<std::int64_t>(1, total * outlierPercent / 100));
    }

private:
    int LargestAbove(std::int64_t count) const {
        int value = kMaxOzLength;
        while (value > 0 && m_counts[value] <= count) {
            --value;
        }
        return value;
    }

    std::array<int, kMaxOzLength + 1> m_counts{};
};

// The length of each part, and 0 behind the last. One is kept for each OZ of the LV, so in bytes: a length beyond
// that of the longest OZ stays one, as it is only compared with such lengths.
struct OzShape {
    static_assert(kMaxOzLength < UINT8_MAX && kScanExpMaxLevels <= UINT8_MAX);

    std::uint8_t levels = 0;
    std::array<std::uint8_t, kScanExpMaxLevels> widths{};
};

// Underscores stand for a level that is left out.
bool HasLetters(const chain& part) {
    return !part.AllAreDigits() && !IsOmittedOzPart(part);
}

// A number filled with zeros needs no more places than one filled with blanks.
std::size_t NumberWidth(const chain& part) {
    const std::string_view text = part.View();
    if (text.empty() || !part.AllAreDigits()) {
        return text.size();
    }
    return text.size() - std::min(text.find_first_not_of('0'), text.size() - 1);
}

std::vector<int> FindOutliers(std::span<const OzShape> shapes, const OzShape& expected) {
    std::vector<int> outliers;
    for (int index = 0; index < std::ssize(shapes); ++index) {
        const OzShape& shape = shapes[index];
        if (shape.levels > expected.levels || !std::ranges::equal(shape.widths, expected.widths, std::less_equal())) {
            outliers.push_back(index);
        }
    }
    return outliers;
}

void CutToLevels(OzParts& parts) {
    if (parts.size() > kScanExpMaxLevels) {
        parts.resize(kScanExpMaxLevels);
    }
}

}  // namespace

OzParts SplitOzLevels(std::string_view oz, char separator) {
    OzParts parts = SplitOz(oz, separator);
    CutToLevels(parts);
    return parts;
}

void SplitOzLevels(std::string_view oz, char separator, OzParts& parts) {
    SplitOz(oz, separator, parts);
    CutToLevels(parts);
}

OzStatistics ComputeOzStatistics(std::span<const OzListEntry> list, char separator, int outlierPercent) {
    OzStatistics statistics;
    ScanExpOzDimRec& found = statistics.dimensions;
    Histogram levels;
    std::array<Histogram, kScanExpMaxLevels> widths;
    std::array<Histogram, kScanExpMaxLevels> numberWidths;
    std::array<bool, kScanExpMaxLevels + 1> inSuccession{};
    std::vector<OzShape> shapes;
    shapes.reserve(list.size());
    std::size_t mostPlaces = 0;

    OzParts parts;
    for (const OzListEntry& entry : list) {
        OzShape shape;
        std::size_t places = 0;
        SplitOzLevels(entry.oz, separator, parts);
        for (const chain& part : parts) {
            const std::size_t numberWidth = NumberWidth(part);
            places += numberWidth;
            widths[shape.levels].Add(part.Len());
            numberWidths[shape.levels].Add(numberWidth);
            shape.widths[shape.levels++] = static_cast<std::uint8_t>(std::min(part.Len(), int{UINT8_MAX}));
            found.hasLetters = found.hasLetters || HasLetters(part);
        }
        if (places > mostPlaces) {
            mostPlaces = places;
            found.widestOz = entry.oz;
        }
        levels.Add(shape.levels);
        if (!shapes.empty() && shapes.back().levels == shape.levels) {
            inSuccession[shape.levels] = true;
        }
        shapes.push_back(shape);
    }

    found.ozCount = static_cast<int>(list.size());
    found.levels = levels.Largest();
    // Groups do not follow one another without anything between them, so that level holds positions.
    found.hasIndex = found.levels > 1 && inSuccession[found.levels - 1];
    OzShape expected{.levels = static_cast<std::uint8_t>(levels.Expected(outlierPercent))};
    for (int level = 0; level < kScanExpMaxLevels; ++level) {
        found.widths[level] = widths[level].Largest();
        found.numberWidths[level] = numberWidths[level].Largest();
        expected.widths[level] = static_cast<std::uint8_t>(widths[level].Expected(outlierPercent));
    }
    statistics.outliers = FindOutliers(shapes, expected);
    return statistics;
}
