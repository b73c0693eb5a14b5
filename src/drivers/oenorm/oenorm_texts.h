// The texts of the ÖNORM B export driver.
#pragma once

#include "base/texts/text_table.h"

namespace OenormMsg {
constexpr TextId MaskTooSmall{8046};
constexpr TextId NoOzFound{8047};
constexpr TextId BadOzCharacter{8050};
constexpr TextId EmptyOzLevel{8117};
constexpr TextId BasePositionsLost{8118};  // the OZs
constexpr TextId OzRepeated{8051};
constexpr TextId FileIsLv{8053};
constexpr TextId SharesNotAssigned{8057};  // their names
constexpr TextId TooManyGroupLevels{8058};
constexpr TextId GroupLevelTooWide{8059};
constexpr TextId LastGroupLevelsTooWide{8060};
constexpr TextId TooManyPositionDigits{8061};
constexpr TextId MaskChanged{8081};  // the new mask
constexpr TextId Designations{8082};
constexpr TextId NotWritten{8083};  // the list of what
constexpr TextId LossNames{8084};
constexpr TextId FileDialogTitle{8085};
constexpr TextId HeaderCut{8087};                  // the fields and their widths
constexpr TextId LumpSumsLost{8088};               // the OZs
constexpr TextId UnitCut{8089};                    // the unit, the unit written, the OZs
constexpr TextId AlternativeGroupsLost{8115};      // the OZs
constexpr TextId NotApplicableLost{8116};          // the OZs
constexpr TextId ProvisionalTotalsLost{8100};      // the OZs
constexpr TextId ReferencesLost{8101};             // the OZs
constexpr TextId AlternativeNumbersLost{8102};     // the OZs
constexpr TextId AlternativeSerialsCounted{8103};  // the OZs
constexpr TextId QuantitiesWritten{8104};          // the OZs
constexpr TextId ChangeOrdersLost{8105};           // the OZs
constexpr TextId LeadDescriptionsLost{8106};       // the OZs
constexpr TextId ToBeSurchargedLost{8107};         // the OZs
constexpr TextId SurchargesWritten{8108};          // the OZs
constexpr TextId CatalogAssignsLost{8109};         // the OZs
constexpr TextId FreeQuantitiesLost{8110};         // the OZs
constexpr TextId PartialQuantitiesLost{8111};      // the OZs
constexpr TextId BidderCommentsLost{8112};         // the OZs
constexpr TextId DiscountsLost{8113};              // the OZs
constexpr TextId HeadCatalogsLost{8114};
constexpr TextId ShortTextsCut{8120};          // the OZs
constexpr TextId NumbersRounded{8121};         // the OZs
constexpr TextId ChangeOrderStatusLost{8119};  // the OZs
constexpr TextId DetailsLost{8123};            // what, the OZs
constexpr TextId FormattingLost{8127};         // the kind, the OZs
constexpr TextId NoteAssignsLost{8122};        // the OZs of the notes' groups
constexpr TextId NoteChangeOrdersLost{8124};   // the OZs of the notes' groups
constexpr TextId GroupAdded{8133};             // the group, the OZs
constexpr TextId FileFilter{8086};
constexpr TextId OverwriteFile{9501};  // the path
}  // namespace OenormMsg

// In the order of their names in OenormMsg::LossNames.
enum class OenormLoss { Texts, Decimals, Notes, SubDescriptions, TextLines, Supplements };
