// The scan formats that every installation starts with.
#pragma once

#include <vector>

#include "scanline/form_record.h"

// The unnamed start of a new format: German separators, and a '#' in column 1 makes a line a comment.
ScanFormRecord DefaultFormat();

std::vector<ScanFormRecord> BuiltInFormats();

// The five kinds of position, each announced by a line of its own such as "*** Grundposition", as catalogues write
// them.
void SetCatalogueKindEntries(ScanFormRecord& form);
