// The messages that the exporters for GAEB 2000 and GAEB DA XML share.
#pragma once

#include "base/texts/text_table.h"

namespace GaebExportMsg {
constexpr TextId NoAwardDataKind{9723};            // the data kind
constexpr TextId UnknownCatalog{9732};             // its id
constexpr TextId OzWithoutGroup{9783};             // the OZ, its level
constexpr TextId NoteWithoutGroup{9784};           // its level
constexpr TextId ExecutionWithoutGroup{9785};      // its level
constexpr TextId NotWritten{9788};                 // the phase, what is lost
constexpr TextId LossNames{9789};                  // a list
constexpr TextId HeaderTextsCut{9749};             // the format, the texts with their places
constexpr TextId ItemTextsCut{9750};               // the format, the text with its place, the OZs
constexpr TextId ClerkNotWritten{9751};            // the format, the clerk
constexpr TextId SubDescriptionAssignsLost{9762};  // the data kind, the OZs of the positions
constexpr TextId TextAssignsLost{9763};            // the data kind, the OZs of the groups
constexpr TextId TextChangeOrdersLost{9769};       // the data kind, the OZs of the groups
constexpr TextId Gaeb2000FormattingLost{9764};     // the kind, the OZs
constexpr TextId DaXmlFormattingLost{9765};        // the kind, the OZs
}  // namespace GaebExportMsg
