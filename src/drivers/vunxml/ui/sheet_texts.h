// The labels that only the option sheet of the XML driver has.
#pragma once

#include "drivers/gaeb/ui/sheet_texts.h"

namespace XmlSheetMsg {
constexpr TextId BrowseCaption{8470};
}  // namespace XmlSheetMsg
