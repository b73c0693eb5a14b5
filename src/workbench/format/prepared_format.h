// The texts of a scan format, compiled once so that every line can be searched for them.
#pragma once

#include <array>

#include "base/masks/reg_exp.h"
#include "scanline/form_record.h"

// The indices are those of the record's entries. A pattern is null where the text is empty or faulty.
struct PreparedFormat {
    std::array<VunRegExpHandle, ScanFormRecord::kIgnoreEntries> ignorePatterns;
    VunRegExpStarts ignoreStarts;  // of all ignore patterns
    std::array<VunRegExpHandle, ScanFormRecord::kKindEntries> kindPatterns;
    VunRegExpStarts kindStarts;  // of all kind patterns
    std::array<VunRegExpHandle, 3> pricePatterns;
};

// The first faulty ignore or position-kind text is reported and leaves the rest of both lists unprepared.
PreparedFormat PrepareFormat(const ScanFormRecord& form);
