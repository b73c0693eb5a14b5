// Reads the head of a GAEB 90 file, and what the rest of the file has to add to it.
#pragma once

#include <array>
#include <vector>

#include "base/gaeb90/read/source.h"

namespace gaeb90 {

// What the reader keeps of the head.
struct Head {
    OzScheme scheme;
    std::size_t firstBodyRecord = 0;
    std::array<std::vector<VunLvGaebParagraph>, 2> regulations;
    std::vector<const Record*> privateLines;
};

VunLvGaebResult ReadHead(Source& source, Head& head, VunLvGaebHeader& header);

}  // namespace gaeb90
