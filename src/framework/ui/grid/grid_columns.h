// The column table of a grid: what each column shows of a record, and the flags the user and the program set on it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/chain.h"

enum class GridColumnKind { Edit, Number };

// How a field is stored. Text is zero-terminated in its field; a flag or number is a 32-bit integer.
enum class GridFieldType { Text, Int32 };

// Bits of a column's flag word.
namespace GridColumnFlag {
constexpr std::uint16_t RowLocked = 0x0001;  // may not be edited in the current row
constexpr std::uint16_t Protected = 0x0002;
constexpr std::uint16_t Hidden = 0x0004;
constexpr std::uint16_t Hideable = 0x0008;
constexpr std::uint16_t PassedByInput = 0x0010;  // Enter and Tab pass over it
constexpr std::uint16_t HeaderWraps = 0x0020;
constexpr std::uint16_t CarryForwardAllowed = 0x0400;
constexpr std::uint16_t CarryForwardOn = 0x0800;
constexpr std::uint16_t NotEditable = RowLocked | Protected | Hidden;
}  // namespace GridColumnFlag

struct GridColumnDef {
    std::string_view title;
    GridColumnKind kind = GridColumnKind::Edit;
    GridFieldType type = GridFieldType::Text;
    int offset = 0;
    int size = 0;
    int width = 0;  // in pixels at 100 %
    std::uint16_t flags = 0;
    // For a flag: the text for non-zero, ";", the text for zero. Empty: the number itself.
    std::string_view flagTexts = {};
};

// A grid definition names its columns in their field order.
struct GridDefinition {
    std::string_view name;
    std::string_view title;
    int recordSize = 0;
    std::span<const GridColumnDef> columns;
};

// The field's bytes as the user sees them.
chain FormatGridField(const GridColumnDef& column, std::span<const char> record);
// Writes the text into the field; false when it does not fit or is no number. The record is left alone then.
bool SetGridFieldText(const GridColumnDef& column, std::string_view text, std::span<char> record);
// The most characters that a text field takes.
inline int GridFieldMaxLength(const GridColumnDef& column) {
    return column.type == GridFieldType::Text ? column.size - 1 : 11;
}
