// The messages of the GAEB DA XML exporter.
#pragma once

#include "base/texts/text_table.h"

namespace GaebXmlExportMsg {
constexpr TextId ReferencedPositionMissing{9781};     // OZ, referenced OZ
constexpr TextId ReferencedDescriptionMissing{9782};  // OZ, number
constexpr TextId SeveralBidderComments{9786};         // OZ
constexpr TextId PlaceholderGroups{9790};             // the OZ of the first, their number
constexpr TextId MarkupMended{9791};                  // the places
constexpr TextId HeaderTextsCut{9720};                // the elements with their lengths
constexpr TextId ItemTextsCut{9721};                  // the element with its length, the OZs
constexpr TextId RowTextsCut{9722};                   // each element with its length and the OZs
constexpr TextId BodyTextsCut{9752};                  // each element with its length and the OZs
constexpr TextId AlternativeNumbersDropped{9741};     // the OZs
constexpr TextId SubUnitsDropped{9748};               // the OZs of their positions
constexpr TextId GroupTitlesLeftOut{5227};            // the phase, the OZs
constexpr TextId ChangeOrderNosDropped{9710};         // the OZs, a text by its group ("LV" outside the groups)
}  // namespace GaebXmlExportMsg
