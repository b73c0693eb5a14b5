// What of an LV's head the GAEB 90 records have no place for.
#pragma once

#include "base/gaeb90/records.h"
#include "exportdriver/gaeb/head_losses.h"

// `record` is the head as it is written. The head's catalogues and their assignments have a note of their own.
GaebHeadLosses Gaeb90HeadLosses(const CVunLvHeader& header, const VunLvGaebHeader& record, bool remarkShortTexts);
