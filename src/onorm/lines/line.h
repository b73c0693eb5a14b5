// One 88-column line of an ÖNORM B file, built or read field by field. Columns count from 1, as in the standard.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/chain.h"

namespace onorm {

inline constexpr int kLineWidth = 88;
inline constexpr int kKeyWidth = 18;  // OZ, record letter and line number: what orders the lines of a file
inline constexpr int kTextWidth = 43;
inline constexpr int kOzWidth = 12;

struct Columns {
    int first;
    int last;
    int Width() const { return last - first + 1; }
};

inline constexpr Columns kTextColumns{20, 62};
inline constexpr Columns kLineNumberColumns{16, 18};

class LineBuilder {
public:
    LineBuilder() { m_line.fill(' '); }

    // Left-aligned, cut to the columns.
    void Put(Columns columns, std::string_view text);
    void Put(int column, char c) { m_line[column - 1] = c == '\0' ? ' ' : c; }
    // Right-aligned in the columns, cut at the left.
    void PutRight(Columns columns, std::string_view text, char fill = ' ');
    // Two implied decimals, right-aligned; false when the digits do not fit.
    [[nodiscard]] bool PutAmount(Columns columns, double value);
    void PutZeros(Columns columns) { PutRight(columns, "", '0'); }

    std::string_view Text() const { return {m_line.data(), m_line.size()}; }
    std::string_view Key() const { return Text().substr(0, kKeyWidth); }

private:
    std::array<char, kLineWidth> m_line;
};

// The text of an amount as the format writes it: rounded to 2 decimals, times 100, without separators.
std::string AmountDigits(double value);

// The field of a line read, without trailing blanks; empty beyond the line's end.
std::string_view Field(std::string_view line, Columns columns);
inline char Column(std::string_view line, int column) {
    return column >= 1 && column <= static_cast<int>(line.size()) ? line[column - 1] : '\0';
}

// A text line as the format holds it: control characters as blanks, at most 43 characters.
chain TextLine(std::string_view text);

}  // namespace onorm
