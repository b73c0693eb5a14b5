// The texts of the shared dialogs and controls.
#pragma once

#include "base/texts/text_table.h"

namespace UiMsg {

constexpr TextId InputCaption{9302};  // application name
constexpr TextId FirstYear{9603};

constexpr TextId WarningCaption{9320};
constexpr TextId DoNotShowAgain{9321};
constexpr TextId AmountEmpty{9322};
constexpr TextId AmountMisplacedMinus{9323};
constexpr TextId AmountTooManyDigits{9324};    // %1
constexpr TextId AmountTooManyCommas{9325};    // %1
constexpr TextId AmountTooManyDecimals{9326};  // %1
constexpr TextId AmountInvalid{9327};          // %1

constexpr TextId AboutCaption{9340};
constexpr TextId AboutVersion{9341};    // version, date
constexpr TextId AboutCopyright{9342};  // years
constexpr TextId DealerPasswordPrompt{9343};
constexpr TextId DealerPasswordWrong{9344};
constexpr TextId DealerIdPrompt{9345};
constexpr TextId DealerIdInvalid{9346};

// The context menu of a grid.
constexpr TextId GridCut{9360};
constexpr TextId GridCopy{9361};
constexpr TextId GridPaste{9362};
constexpr TextId GridClear{9363};
constexpr TextId GridInsertRow{9364};
constexpr TextId GridStopAtInput{9365};
constexpr TextId GridCarryForward{9366};
constexpr TextId GridHideColumns{9367};
constexpr TextId GridShowAllColumns{9368};

// Mail through the desktop.
constexpr TextId MailCannotStart{61840};
constexpr TextId MailFailed{61842};

}  // namespace UiMsg
