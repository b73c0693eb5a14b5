// The notes of the GAEB 90 exporter about what the format cannot hold.
#pragma once

#include "base/texts/text_table.h"

namespace Gaeb90ExportMsg {
// These three take the first line of the note's short text.
constexpr TextId NoteShortTextDropped{9711};
constexpr TextId NoteShortTextMoved{9712};
constexpr TextId NoteDropped{9713};
constexpr TextId HeaderTextsCut{9714};         // the texts with their places
constexpr TextId ZeroQuantitiesDropped{9715};  // the OZs
constexpr TextId UnknownSurchargeKind{9716};   // the OZ
constexpr TextId LosNumberTooLong{9718};       // the OZ
constexpr TextId AssignmentsDropped{9719};     // the OZs
constexpr TextId CatalogAssignsDropped{9770};  // the OZs
constexpr TextId SplitAssignsCut{9771};        // the OZs
constexpr TextId TextAssignsDropped{9772};     // the OZs of the groups
constexpr TextId HeadAssignsDropped{9773};
constexpr TextId HeadFieldsDropped{9766};             // the names of the fields
constexpr TextId HeadFieldNames{9767};                // each ended by ';'
constexpr TextId BidderCommentsDropped{9774};         // the OZs
constexpr TextId SubDescriptionPricesDropped{9775};   // the OZs of their positions
constexpr TextId NotesDropped{9777};                  // the phase, the OZs of the groups
constexpr TextId SharesDropped{9778};                 // the OZs
constexpr TextId ChangeOrderStatusDropped{9779};      // the OZs
constexpr TextId NoteChangeOrdersDropped{9780};       // the OZs of the groups
constexpr TextId ExecutionChangeOrdersDropped{9768};  // the OZs of the groups
constexpr TextId FormattingDropped{9776};             // the kind, the OZs
constexpr TextId TitlesCut{9794};                     // the OZs of the groups
constexpr TextId PredictedQuantityDropped{9798};      // the OZ of the first, their number
constexpr TextId LumpSumPriceDropped{9799};           // the OZ of the first, their number
}  // namespace Gaeb90ExportMsg
