// The texts of the driver of the suite's own LV XML format.
#pragma once

#include "base/texts/text_table.h"

namespace XmlExportMsg {
constexpr TextId RequiredFieldMissing{5};
constexpr TextId SameAsLv{8053};
constexpr TextId OverwriteFile{9501};           // the path
constexpr TextId NoLvDataKind{9723};            // the data kind
constexpr TextId AlternativeNumbersLost{9724};  // the OZs
constexpr TextId NotApplicableLeftOut{9725};    // the OZs
constexpr TextId FurtherPositions{9726};        // the number beyond those named
constexpr TextId TextsCut{9727};                // the elements, each with the OZs
constexpr TextId SurchargeListsLeftOut{9728};   // the OZs
constexpr TextId ReferencesLeftOut{9729};       // the OZs
constexpr TextId NotApplicableGroups{9730};     // the OZs
constexpr TextId ChangeOrdersLost{9731};        // the OZs
constexpr TextId CatalogAssignsLost{9739};      // the OZs
constexpr TextId SplitQuantitiesLost{9733};     // the OZs in runs
constexpr TextId TextAssignsLost{9734};         // the groups in runs
constexpr TextId FormattingLost{9740};          // the kind, the OZs
constexpr TextId HeadLost{9735};                // what goes
constexpr TextId HeadLossNames{9736};           // a list in the order of HeadLoss
constexpr TextId BodyLost{9737};                // each kind of data with its positions or groups
constexpr TextId BodyLossNames{9738};           // a list in the order of BodyLoss
}  // namespace XmlExportMsg
