// A regular expression compiled into steps for the matcher.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

inline constexpr int kRegExpGroups = 10;  // the whole match and nine groups
inline constexpr int kRegExpMaxSize = 32767;

using ByteSet = std::bitset<256>;

struct RegExpStep {
    enum class Kind : std::uint8_t {
        Character,  // one out of the set `index`
        LineStart,
        LineEnd,
        Mark,    // notes the position as group boundary `index`
        Jump,    // to `next`
        Choice,  // number `index`: tries `next`, and `other` when that fails
        Accept,
    };

    Kind kind;
    int index = 0;
    int next = 1;  // distances from this step
    int other = 0;
};

struct RegExpProgram {
    std::vector<RegExpStep> steps;
    std::vector<ByteSet> sets;
    int choices = 0;
};

enum class RegExpError {
    TooLong,
    TooManyGroups,
    Unbalanced,
    BadRepetition,
    BadRange,
    TrailingBackslash,
};

// Without `caseSensitive` the expression is in lower case, and also matches capitals. The first `anchorLength`
// characters of the expression are put in front of each of its other alternatives as well.
std::variant<RegExpProgram, RegExpError> CompileRegExp(std::string expression, bool caseSensitive,
                                                       std::size_t anchorLength);
