// What of an LV's head the GAEB 90 records have no place for.
#pragma once

#include "base/gaeb90/records.h"
#include "lvmodel/objects/objects.h"

// The names of the head's fields that the file loses, in the order of the records, separated by ", "; empty when
// it holds them all. `record` is the head as it is written; `remarkShortTexts` tells whether a preliminary remark
// has a short text, which the file has no place for beside its long text.
chain Gaeb90UnheldHeadFields(const CVunLvHeader& header, const VunLvGaebHeader& record, bool remarkShortTexts);
