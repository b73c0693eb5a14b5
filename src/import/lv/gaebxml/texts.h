// The messages of the GAEB DA XML import.
#pragma once

#include "base/texts/text_table.h"

namespace GaebXmlImportMsg {

constexpr TextId NoOzScheme{9689};
constexpr TextId OzSchemeFromContent{9791};  // the first OZ that the declared scheme does not hold
constexpr TextId UnknownVersion{9724};

// The first line of one message, and a further line for each kind of document that would have been read.
constexpr TextId NothingToRead{9706};
constexpr TextId AwardKinds{9707};
constexpr TextId OrderKinds{9708};
constexpr TextId QtyDetermKind{9709};

constexpr TextId CatalogIdRepeated{9731};
constexpr TextId CatalogIdUnknown{9732};
constexpr TextId CostTypeRepeated{9733};
constexpr TextId CostTypeUnknown{9734};

constexpr TextId PerfDescrIdRepeated{9777};  // ID, number
constexpr TextId OzIdRepeated{9778};         // ID, OZ
constexpr TextId PositionIdUnknown{9779};    // OZ, ID
constexpr TextId PerfDescrIdUnknown{9780};   // OZ, ID

// What the LV model has no place for; the OZs of the positions, or the value.
constexpr TextId HourlyWorkNotTaken{9792};
constexpr TextId AlternativeTotalNotTaken{9793};
constexpr TextId AcceptTypeNotTaken{9795};
constexpr TextId WarrantyNotTaken{9796};
constexpr TextId FurtherPositions{9797};  // their number

}  // namespace GaebXmlImportMsg
