// The kinds of record an ÖNORM B file holds, told by their names, and what each kind is to the reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "onorm/lines/records.h"

namespace onorm::record_kinds {

std::uint32_t CodeOf(std::string_view line);
ElementKind ElementOf(std::uint32_t code);
// The records whose first one tells the norm.
bool TellsKind(std::uint32_t code);
bool IsHeaderRecord(std::uint32_t code);
bool IsSupplement(std::uint32_t code);
bool IsHeaderText(std::uint32_t code);
bool IsElementText(std::uint32_t code);
TextKind StoreOf(std::uint32_t code);
// The number of a text line, or of a supplement; 0 for the records that an element has once.
int RecordNumber(std::string_view text, std::uint32_t code);

}  // namespace onorm::record_kinds
