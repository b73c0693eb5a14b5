// The labels of the option sheet "Export ÖNORM B2062/2063".
#pragma once

#include "base/texts/text_table.h"

namespace OenormSheetMsg {
// Numbers the labels whose German texts stand in the table of sheet_texts.cpp. The library also
// carries the driver's texts under the same language file section, so these numbers must stay
// distinct from those in OenormMsg.
constexpr TextId Caption{8400};
constexpr TextId MainPage{8401};
constexpr TextId FileName{8402};
constexpr TextId Choose{8403};
constexpr TextId Norm{8404};
constexpr TextId B2062{8405};
constexpr TextId B2063{8406};
constexpr TextId TextVersion{8407};
constexpr TextId ShortTextInLongText{8408};
constexpr TextId Wrapping{8409};
constexpr TextId ReduceBlanks{8410};
constexpr TextId Wrap{8411};
constexpr TextId JoinShortText{8412};
constexpr TextId JoinLongText{8413};
constexpr TextId SharesPage{8420};
constexpr TextId Designation{8421};
constexpr TextId LvShares{8422};
constexpr TextId NormShares{8423};
constexpr TextId LvShare{8424};  // its number
}  // namespace OenormSheetMsg
