// Reads the formatted texts of a GAEB DA XML file.
#pragma once

#include <vector>

#include "import/lv/gaebxml/read_context.h"

namespace gaebxml {

// The element's markup, and the forms of it that the receiver wants. The second form fills a text that is still empty.
LvText ReadText(const ReadContext& context, GaebNode element, LvTextContext textContext);
void ReadText(const ReadContext& context, GaebNode element, LvTextContext textContext, LvText& text);

// The second form fills a description that is still empty.
LvDescription ReadDescription(const ReadContext& context, GaebNode description);
void ReadDescription(const ReadContext& context, GaebNode description, LvDescription& read);

// These append the texts among the children.
void ReadAddTexts(const ReadContext& context, GaebNode parent, LvTextOrigin origin, std::vector<LvText>& list);
void ReadBidComments(const ReadContext& context, GaebNode parent, std::vector<LvText>& list);
void ReadQvoBidComments(const ReadContext& context, GaebNode parent, std::vector<LvText>& list);

}  // namespace gaebxml
