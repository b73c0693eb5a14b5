// The messages about GAEB 90 files.
#pragma once

#include "base/gaeb90/faults.h"
#include "base/texts/text_table.h"

namespace Gaeb90Msg {

constexpr TextId MaskTooLong{9830};       // the limit
constexpr TextId MaskBadCharacter{9831};  // its place
constexpr TextId MaskLongIndex{9832};
constexpr TextId MaskNoPositions{9833};
constexpr TextId MaskTooManyLevels{9834};  // the limit
constexpr TextId MaskLevelsOutOfOrder{9835};
constexpr TextId MaskIndexWithoutPositions{9836};

// Every box begins with one of the two titles and the text of the fault.
constexpr TextId ReadTitle{9890};
constexpr TextId WriteTitle{9891};
constexpr TextId Place{9855};            // line, record type, first and last column, offending text
constexpr TextId ReadBoxSuppress{9850};  // Place
constexpr TextId ReadBoxGoOnAt{9852};    // line, first and last column, offending text
constexpr TextId ReadBoxNotice{9853};    // Place
constexpr TextId ReadBoxGoOn{9854};
constexpr TextId ReadBoxStop{9856};
constexpr TextId WriteBoxGoOn{9892};
constexpr TextId WriteBoxStop{9893};

// The text that names the fault. That of ValueDoesNotFit takes the value, two columns and the record type.
TextId Of(VunLvGaebFault fault);

}  // namespace Gaeb90Msg
