// The values of a report's head, taken from the LV header: project, LV, sums, client and bidder.
#pragma once

#include "base/chain.h"

struct CVunLvHeader;
class CVunLlSeitenGenerator;

// Each as variable and, where the variable is defined, as field. `fileName` is what the head shows as the file.
void SetProjectValues(CVunLlSeitenGenerator& generator, const CVunLvHeader& header, const chain& fileName);
