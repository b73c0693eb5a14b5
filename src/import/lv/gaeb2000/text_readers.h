// The texts of GAEB 2000, which are plain or RTF, in the forms that the receiver wants.
#pragma once

#include <vector>

#include "import/lv/gaeb2000/read_context.h"

namespace gaeb2000 {

// Without carriage returns, and with blanks up to the next multiple of eight columns for each tab.
chain ExpandTabs(std::string_view text);

// A text that has one part and is never RTF.
void SetPlainText(const ReadContext& context, chain plain, LvTextPart part, LvTextContext use, LvText& text);

// The title of an `LVBereich`.
void ReadTitle(const ReadContext& context, GaebNode group, LvText& title);

// `element` is a `Beschreibung`.
void ReadDescription(const ReadContext& context, GaebNode element, LvDescription& description);

// Appends the `ZusText` children of a block.
void ReadZusTexts(const ReadContext& context, GaebNode block, LvTextOrigin origin, std::vector<LvText>& texts);

}  // namespace gaeb2000
