// An 80-column record that is being filled.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/gaeb90/layout.h"
#include "base/strings.h"

namespace gaeb90 {

class Line {
public:
    // A value that its columns cannot hold. Cutting it would make it another one.
    struct Misfit {
        Columns at;
        chain value;
    };

    explicit Line(RecordType type);

    // Cut at the last column. Control characters become blanks, since they would break the record apart.
    Line& Text(Columns at, std::string_view text) {
        CopyBlankingControls(text.substr(0, at.Width()), &m_columns[at.first - 1]);
        return *this;
    }
    Line& WholeText(Columns at, std::string_view text);
    Line& Mark(int column, char mark) {
        m_columns[column - 1] = static_cast<unsigned char>(mark) < ' ' ? ' ' : mark;
        return *this;
    }
    Line& Flag(int column, bool set) { return Mark(column, set ? 'X' : ' '); }
    Line& Integer(Columns at, int value);
    // These two leave the field blank for 0.
    Line& IntegerIfSet(Columns at, int value) { return value != 0 ? Integer(at, value) : *this; }
    Line& Number(const NumberColumns& at, double value);
    // The number 0 written out.
    Line& Zero(const NumberColumns& at);

    template <class Owner, std::size_t N>
    Line& Texts(const TextField<Owner> (&fields)[N], const Owner& owner) {
        for (const TextField<Owner>& field : fields) {
            Text(field.at, owner.*field.member);
        }
        return *this;
    }

    template <class Owner, std::size_t N>
    Line& Numbers(const NumberField<Owner> (&fields)[N], const Owner& owner) {
        for (const NumberField<Owner>& field : fields) {
            Number(field.at, owner.*field.member);
        }
        return *this;
    }

    std::string_view View() const { return {m_columns.data(), m_columns.size()}; }
    // Nothing was put into it, not even in vain.
    bool IsBlank() const;
    const std::optional<Misfit>& FirstMisfit() const { return m_misfit; }

private:
    bool PutDigits(Columns at, long long value);
    void NoteMisfit(Columns at, chain value);

    std::array<char, kLineNumber.last> m_columns;
    std::optional<Misfit> m_misfit;
};

}  // namespace gaeb90
