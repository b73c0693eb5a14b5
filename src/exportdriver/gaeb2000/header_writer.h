// The head of a GAEB 2000 document.
#pragma once

#include "exportdriver/gaeb/head_losses.h"
#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/objects/header.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// `GAEBInfo` and `PrjInfo`, with which documents of every kind begin.
void AddFileInfo(const WriteContext& context, GaebNode root, const CVunLvHeader& header);

// Adds `Vergabe` and returns its `LV`, which takes the elements.
GaebNode AddAward(const WriteContext& context, GaebNode root, const CVunLvHeader& header);

// What of the head these two leave out, beside the bidder's clerk, which has a note of its own.
GaebHeadLosses AwardHeadLosses(const CVunLvHeader& header, bool remarkShortTexts);

}  // namespace gaeb2000_export
