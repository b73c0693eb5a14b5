// The texts of the ÖNORM A2063 driver.
#pragma once

#include "base/texts/text_table.h"

namespace OnrmXmlDriverMsg {
constexpr TextId RequiredFieldMissing{5};
constexpr TextId LvKinds2009{1001};
constexpr TextId LvKinds2015{1002};
constexpr TextId Editions{1003};
constexpr TextId NoteDropped{1010};        // the beginning of the note
constexpr TextId EmptyGroupDropped{1011};  // the OZ
constexpr TextId GroupLevels{1012};
constexpr TextId GroupWidth{1013};
constexpr TextId PositionWidth{1014};
constexpr TextId UnitCut{1015};                // the unit, the unit written, the OZs
constexpr TextId QuantityRounded{1016};        // the number of positions, their OZs
constexpr TextId UnitPriceRounded{1018};       // the number of positions, their OZs
constexpr TextId UnitUnknown{1019};            // the unit, the unit written, the OZs
constexpr TextId AlternativeGroupsLost{1020};  // the groups' OZs
constexpr TextId UnitSpelled{1021};            // the unit, the unit written, the OZs
constexpr TextId NotApplicableLost{1022};      // the OZs of groups and positions
constexpr TextId LumpSumLost{1023};            // the positions' OZs
constexpr TextId LumpSumGained{1024};          // the positions' OZs
constexpr TextId HeaderTextsCut{1025};         // the fields with their widths
constexpr TextId ReferencesLost{1026};         // the positions' OZs
constexpr TextId QuantitiesMissing{1027};      // the positions' OZs
constexpr TextId TotalsWithoutVat{1028};
constexpr TextId BidderNoDropped{1029};  // the bidder number
// Each takes the OZs of the groups and positions that lose that mark or that part.
constexpr TextId ChangeOrdersLost{1030};
constexpr TextId LeadDescriptionsLost{1031};
constexpr TextId ToBeSurchargedLost{1032};
constexpr TextId FreeQuantitiesLost{1033};
constexpr TextId SurchargesWritten{1034};
constexpr TextId CatalogAssignsLost{1035};
constexpr TextId PartialQuantitiesLost{1036};
constexpr TextId BidderCommentsLost{1037};
constexpr TextId DiscountsLost{1038};
constexpr TextId HeadCatalogsLost{1039};
constexpr TextId ChangeOrderStatusLost{1040};  // the OZs of groups and positions
constexpr TextId NoteChangeOrdersLost{1041};   // the OZs of the notes' groups
constexpr TextId BlankNotesDropped{1044};      // the OZs of the notes' groups
constexpr TextId DetailsLost{1043};            // what, the OZs
constexpr TextId FormattingLost{1047};         // the kind, the OZs
constexpr TextId SharesLost{1042};             // the positions' OZs
constexpr TextId OverwriteFile{9501};          // the path
}  // namespace OnrmXmlDriverMsg
