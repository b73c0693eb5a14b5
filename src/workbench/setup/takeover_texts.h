// What the program says about taking data over from an older installation and about its file types.
#pragma once

#include "base/texts/text_table.h"

namespace SetupMsg {

constexpr TextId OfferTakeover{20310};
constexpr TextId RemindOfTakeover{20311};
constexpr TextId TakeoverResult{20312};  // read, taken over, overwritten
constexpr TextId OverwriteAllFormats{20313};
constexpr TextId ChooseInstallation{20314};
constexpr TextId NoInstallation{20315};    // folder
constexpr TextId NoOlderFormatFile{7917};  // file name
constexpr TextId OfferFileTypes{20350};
// The number of the original text is taken by the scan import.
constexpr TextId FileTypesFailed{20351};

}  // namespace SetupMsg
