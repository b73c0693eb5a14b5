// The labels that only the option sheet of the GAEB 90 driver has.
#pragma once

#include "drivers/gaeb/ui/sheet_texts.h"

namespace Gaeb90SheetMsg {

// Numbers the labels in three runs, 8460 to 8464, 8470 to 8478 and 8480 to 8487, as keys of this
// module's text table. The XML sheet's version label also has 8460, so an id needs to be unique
// only within its own module.
constexpr TextId Include{8460};
constexpr TextId RemarksWanted{8461};
constexpr TextId NotesWanted{8462};
constexpr TextId OzMask{8463};
constexpr TextId LongOz{8464};

constexpr TextId Limits{8470};
constexpr TextId ShortTextWidth{8471};
constexpr TextId LongTextWidth{8472};
constexpr TextId RemarkWidth{8473};
constexpr TextId LineLimit{8474};
constexpr TextId Wrapping{8475};
constexpr TextId Wrap{8476};
constexpr TextId JoinShortTextLines{8477};
constexpr TextId JoinLongTextLines{8478};

constexpr TextId InfoPage{8480};
constexpr TextId Lv{8481};
constexpr TextId Description{8482};
constexpr TextId LvDate{8483};
constexpr TextId Project{8484};
constexpr TextId Client{8485};
constexpr TextId Bidder{8486};
constexpr TextId Calendar{8487};

}  // namespace Gaeb90SheetMsg
