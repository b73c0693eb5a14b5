// The texts of the SIA 451 driver.
#pragma once

#include "base/texts/text_table.h"

namespace Sia451Msg {
constexpr TextId TooManyLevels{8041};
constexpr TextId TooManyPlaces{8042};
constexpr TextId NoPositionPlaces{8043};
constexpr TextId MaskTooSmall{8046};
constexpr TextId NoOzFound{8047};
constexpr TextId IndexWithoutPosition{8048};
constexpr TextId InvalidMaskCharacter{8049};  // and its place, from 1
constexpr TextId InvalidOzCharacter{8050};
constexpr TextId OzRepeated{8051};
constexpr TextId NoIndex{8057};
constexpr TextId UnderscoreInLevel{8080};
constexpr TextId NotWritten{8089};             // and the list
constexpr TextId AlternativesNotMarked{8096};  // the OZs
constexpr TextId NotApplicableWritten{8097};   // the OZs
constexpr TextId LumpSumsNotMarked{8098};      // the OZs
constexpr TextId LumpSumsUnclear{8099};        // the OZs
constexpr TextId ReferencesLost{8100};         // the OZs
constexpr TextId SurchargesLeftOut{8101};      // the OZs
constexpr TextId LossNames{8119};              // a list
constexpr TextId HeadNotWritten{8102};         // the texts of the head
constexpr TextId HeadNames{8103};              // a list, in the order of `kHeadTexts`
constexpr TextId ChangeOrdersLost{8104};       // the OZs
constexpr TextId LeadDescriptionsLost{8105};   // the OZs
constexpr TextId ToBeSurchargedLost{8106};     // the OZs
constexpr TextId FreeQuantitiesLost{8107};     // the OZs
constexpr TextId CatalogAssignsLost{8108};     // the OZs
constexpr TextId PartialQuantitiesLost{8109};  // the OZs
constexpr TextId BidderCommentsLost{8110};     // the OZs
constexpr TextId DiscountsLost{8111};          // the OZs
constexpr TextId HeadCatalogsLost{8112};
constexpr TextId TitlesCut{8113};              // the OZs
constexpr TextId ShortTextsWrapped{8125};      // the OZs
constexpr TextId ChapterAdded{8134};           // the chapter, the OZs
constexpr TextId ChangeOrderStatusLost{8120};  // the OZs
constexpr TextId DetailsLost{8121};            // what, the OZs
constexpr TextId NumbersRounded{8122};         // the OZs
constexpr TextId FormattingLost{8128};         // the kind, the OZs
constexpr TextId ConfirmOverwrite{9501};
}  // namespace Sia451Msg
