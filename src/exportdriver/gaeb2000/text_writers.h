// The texts of a GAEB 2000 document: descriptions, additional texts and plain values.
#pragma once

#include "exportdriver/gaeb2000/composed_block.h"
#include "exportdriver/gaeb2000/write_context.h"
#include "lvmodel/objects/description.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaeb2000_export {

// One part of a text without formatting and without line feeds at its end.
chain PlainText(const WriteContext& context, const LvText& text, LvTextContext use, LvTextPart part);

// `Block` is a GaebNode or a ComposedBlock.
template <class Block>
void AddDescription(const WriteContext& context, Block block, const LvDescription& description);

// One `ZusText` for each of the texts that has this origin.
void AddZusTexts(const WriteContext& context, GaebNode block, const std::vector<LvText>& texts, LvTextOrigin origin);

}  // namespace gaeb2000_export
