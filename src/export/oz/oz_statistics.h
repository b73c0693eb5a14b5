// What the OZs of a document say about its levels.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "exportdriver/driver_interface.h"
#include "workbench/check/findings.h"

struct OzListEntry {
    int line = 0;
    LvFindings findings = 0;
    chain oz;
};

struct OzStatistics {
    ScanExpOzDimRec dimensions;
    // Indexes of the OZs that have more levels, or a longer level, than all but a few.
    std::vector<int> outliers;
};

// The parts of an OZ, as many as a driver takes.
OzParts SplitOzLevels(std::string_view oz, char separator);
// The same into `parts`, whose texts are written over.
void SplitOzLevels(std::string_view oz, char separator, OzParts& parts);

OzStatistics ComputeOzStatistics(std::span<const OzListEntry> list, char separator, int outlierPercent);
