// The labels of the option sheet "Export SIA 451".
#pragma once

#include "base/texts/text_table.h"

namespace Sia451SheetMsg {
constexpr TextId Caption{8400};
constexpr TextId FilePage{8401};
constexpr TextId FileName{8402};
constexpr TextId Browse{8403};
constexpr TextId BrowseCaption{8404};
constexpr TextId FileFilter{8405};
constexpr TextId Text{8406};
constexpr TextId ShortTextOnly{8407};
constexpr TextId LongTextOnly{8408};
constexpr TextId WholeText{8409};
constexpr TextId LimitLines{8410};
}  // namespace Sia451SheetMsg
