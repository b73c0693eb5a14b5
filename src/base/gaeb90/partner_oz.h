// The form that OZs take in the partner dialects of GAEB 90 (record 77) and GAEB DA XML (RNoPart).
// It keeps the length and hides nothing: it only ties such a file to the programs that it is meant for.
#pragma once

#include <string_view>

#include "base/chain.h"

// Both give an empty text for one that holds a control character.
chain VunLvGaebExpEncodeOz(std::string_view text);
chain DecodePartnerOzText(std::string_view text);
