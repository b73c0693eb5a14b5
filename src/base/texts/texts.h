// Loads texts by number, in ANSI. The language file comes first, then the program's table, then the base table; inside
// a TextScope the module takes the program's place. A missing text is reported as an error and is empty.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "base/texts/format.h"
#include "base/texts/text_table.h"

// The view holds until the language changes or the module is unloaded.
std::string_view VunResText(TextId id);

// The same without a report.
std::string_view VunResFindText(TextId id);

// The text with its printf-style placeholders filled.
template <class... Args>
chain VunResChainArgGet(TextId id, const Args&... arguments) {
    return VunFormat(VunResText(id), arguments...);
}

// For fixed-width fields: these store what fits, followed by NULs. This one returns the length of the whole text.
int VunResStringGet(TextId id, std::span<char> field);

// Returns the length stored.
int VunResStringArgGet(TextId id, std::span<char> field, FormatArgs arguments);

// The elements of a list text, whose last character is its separator: "rot;grün;".
std::vector<chain> VunResStringListGet(TextId id);

// A block of data, such as a "SCHEMA".
std::string_view VunResBlobGet(std::string_view type, unsigned number);

// The German wording of an errno value; empty when there is none.
chain VunResGetMessageFromSystem(int error);
