// The head of a GAEB 2000 document.
#pragma once

#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/objects/header.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// `GAEBInfo` and `PrjInfo`, with which documents of every kind begin.
void AddFileInfo(const WriteContext& context, GaebNode root, const CVunLvHeader& header);

// Adds `Vergabe` and returns its `LV`, which takes the elements.
GaebNode AddAward(const WriteContext& context, GaebNode root, const CVunLvHeader& header);

}  // namespace gaeb2000_export
