// The labels that the option sheets of the GAEB drivers share.
#pragma once

#include "base/texts/text_table.h"

namespace GaebSheetMsg {

// Each driver has its own wording of these.
constexpr TextId Caption{8400};
constexpr TextId FileName{8401};
constexpr TextId FileFilter{8402};
constexpr TextId ShortTextOnly{8403};
constexpr TextId LongTextOnly{8404};
constexpr TextId IndexAllowed{8405};
constexpr TextId LongIndexAllowed{8406};
constexpr TextId ReduceBlanks{8407};

constexpr TextId FilePage{8410};
constexpr TextId Browse{8411};
constexpr TextId BrowseCaption{8412};
constexpr TextId DataKind{8413};
constexpr TextId LvName{8414};
constexpr TextId LvLabel{8415};
constexpr TextId TextVersion{8416};
constexpr TextId FirstLines{8417};
constexpr TextId AreShortText{8418};
constexpr TextId ShortTextInLongText{8419};
constexpr TextId Currency{8420};
constexpr TextId CurrencyName{8421};
constexpr TextId CurrencyLabel{8422};
constexpr TextId TextTooLong{8423};  // the limit

constexpr TextId OzPage{8430};
constexpr TextId Options{8431};
constexpr TextId FillWithZeros{8432};
constexpr TextId ScannedOzAsForeignOz{8433};
constexpr TextId OmittedLevelsAllowed{8434};
constexpr TextId AlphanumericOzAllowed{8435};

constexpr TextId TextPage{8440};
constexpr TextId FurtherPage{8441};
constexpr TextId Protocol{8442};
constexpr TextId ProtocolExtension{8443};
constexpr TextId ShowProtocol{8444};

}  // namespace GaebSheetMsg
