// Where the texts lie in markup that its maker wrote in the writer's own form, so that whoever takes the markup in
// need not read their content again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gaeb {

// The content of a text (`DetailTxt`, `OutlTxt`), from just behind its start tag up to its end tag, written as the
// writer writes it: characters and elements of formatted text (`Text`, `TextOutlTxt`, `p`, `span`, `br`, ...) only,
// an element without content closed in its start tag, no reference but those the writer writes, and no white space
// that a parse drops. Its elements lie at most `levels` below the text.
struct WrittenText {
    std::size_t begin = 0;
    std::size_t end = 0;
    int levels = 0;
};

// In the order of the markup. They hold for the very markup that was made with them, and for no other.
using WrittenTexts = std::span<const WrittenText>;

// What the maker of markup knows of all its texts at once: that the content of each is written as a WrittenText
// says, with its elements at most `Levels()` below it. A text's content then ends at the first end tag of its name,
// since no element of formatted text has that name. It holds for the very markup that it was made with.
class AllTextsWritten {
public:
    static constexpr int kMostLevels = 254;

    AllTextsWritten() = default;  // nothing known

    // Nothing known where the levels are more than kMostLevels.
    static AllTextsWritten WithLevels(int levels) {
        AllTextsWritten all;
        if (levels >= 0 && levels <= kMostLevels) {
            all.m_levelsAndOne = static_cast<std::uint8_t>(levels + 1);
        }
        return all;
    }

    bool IsKnown() const { return m_levelsAndOne != 0; }
    int Levels() const { return m_levelsAndOne - 1; }

    bool operator==(const AllTextsWritten&) const = default;

private:
    std::uint8_t m_levelsAndOne = 0;
};

}  // namespace gaeb
