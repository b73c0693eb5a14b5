// The position-kind entries and the ignore entries of a scan format, which it keeps in parallel arrays.
#pragma once

#include <cstdint>

#include "base/chain.h"
#include "scanline/form_record.h"

// A text that recognition looks for.
struct FormatEntry {
    chain text;
    std::uint16_t options = 0;                       // ScanEntryOption bits
    int column = 0;                                  // with ScanEntryOption::InColumn
    ScanPositionKind kind = ScanPositionKind::None;  // position-kind entries only

    bool Has(std::uint16_t option) const { return (options & option) != 0; }
    bool operator==(const FormatEntry&) const = default;
};

// Indices count from 0. Outside a list an entry is empty, and storing one does nothing.
FormatEntry GetKindEntry(const ScanFormRecord& form, int index);
FormatEntry GetIgnoreEntry(const ScanFormRecord& form, int index);
void SetKindEntry(ScanFormRecord& form, int index, const FormatEntry& entry);
void SetIgnoreEntry(ScanFormRecord& form, int index, const FormatEntry& entry);

// The number of entries before the first empty one, which is where a new entry goes.
int CountKindEntries(const ScanFormRecord& form);
int CountIgnoreEntries(const ScanFormRecord& form);

// The index of the entry with this text, whatever its case; -1 when there is none.
int FindKindEntry(const ScanFormRecord& form, std::string_view text);

// One of the three texts around the prices.
FormatEntry GetPriceText(const ScanFormRecord& form, ScanFormRecord::PriceText which);
void SetPriceText(ScanFormRecord& form, ScanFormRecord::PriceText which, const FormatEntry& entry);
