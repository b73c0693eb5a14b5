// Puts another OZ into a line.
#pragma once

#include <string_view>

class CScanDoc;
struct ScanLineRecord;

// With `takeOver` the OZ goes into the text, cut to the format's OZ columns. Without it only the recognised OZ changes,
// which lasts until the line is recognised again. The line is stored; reloading the lines is up to the caller.
bool WriteCorrectedOz(CScanDoc& document, ScanLineRecord& line, std::string_view oz, bool takeOver);
