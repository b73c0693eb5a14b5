// One record of a line-oriented exchange file, split into numbered fields.
#pragma once

#include <array>
#include <string_view>

#include "base/chain.h"

enum class CsvNumber { Valid = 0, Empty = 1, Invalid = 2 };

class CCSVLine {
public:
    static constexpr int kMaxFields = 30;
    // Characters of a field beyond these, escape characters counted, are dropped.
    static constexpr int kMaxFieldLength = 1023;

    // A NUL escape is none. The line does not keep the text.
    CCSVLine(std::string_view text, char separator, char escape = '\0');

    void Split(std::string_view text);
    // Splits the line of a file with that index, unless this line holds it already: a reader that puts a line back
    // and reads it again, with the same line, need not split it twice.
    void SplitLine(std::string_view text, int index);
    // Fields beyond the count, the 31st and later ones of the line among them, are empty.
    const chain& GetField(int index) const;
    bool IsFieldEmpty(int index) const { return GetField(index).IsEmpty(); }
    int GetFieldCount() const { return m_count; }

    // The first field of a text, which need not be split: the record type of a line that may be put back.
    chain FirstField(std::string_view text) const;
    // Whether the first field of a text is `value`, without splitting the text: for looking far ahead.
    static bool FirstFieldIs(std::string_view text, char separator, char escape, std::string_view value);
    // That first field: a view into the text where the field holds no escape character, else the field read into
    // `room`.
    static std::string_view FirstFieldOf(std::string_view text, char separator, char escape, chain& room);

    // Digits with an optional leading minus and `decimals` implied places: "12345" with 2 gives 123.45. More than 15
    // digits besides leading zeros are invalid, as a double would not keep them.
    CsvNumber GetNumber(int index, int decimals, double& value) const;

private:
    // False at the end of the text. A separator at the very end adds no field.
    // Appends the field at the front of `rest` to `token`.
    bool NextToken(std::string_view& rest, bool& atEnd, chain& token) const;
    // The index of the first separator or escape character from `from` on; the size of the text without one.
    static std::size_t FindStop(std::string_view text, std::size_t from, char separator, char escape);

    std::array<chain, kMaxFields> m_fields;
    int m_count = 0;
    int m_lineIndex = -1;  // the line of the file that the fields hold, where SplitLine split it
    char m_separator;
    char m_escape;
};
