// The messages of the driver bases and the exporter registry.
#pragma once

#include "base/texts/text_table.h"

namespace ExportMsg {

constexpr TextId ContinueAnyway{3051};
constexpr TextId DriverUnavailable{5150};
constexpr TextId InvalidOzCharacter{5180};
constexpr TextId OzRepeated{5181};
constexpr TextId OzDescends{5182};
constexpr TextId NoOzFound{5183};
constexpr TextId MaskTooSmall{5184};
constexpr TextId ProblemsInProtocol{5200};
constexpr TextId FileNotWritten{5201};
constexpr TextId InternalError{5202};
constexpr TextId PositionAsGroup{5203};
constexpr TextId OzNotUnique{5204};
constexpr TextId ProtocolIsLog{5205};
constexpr TextId FileIsCompanion{5206};
constexpr TextId ProtocolIsCompanion{5207};
constexpr TextId WidestOz{5208};  // the OZ
constexpr TextId PricesAmidText{5209};
constexpr TextId KindClash{5210};           // the OZ, the kind that counts, the other
constexpr TextId KindNames{5211};           // a list in the order of the kind codes 1, 2, 4, 8, 16
constexpr TextId LumpSumZeroDropped{5213};  // the OZs
// 5214 to 5220: the names of the kinds of `DetailLosses`, in their order
constexpr TextId DetailNames{5214};
// 5221 to 5225: the names of the kinds of formatting (richtext::Formatting), in the order of their flags
constexpr TextId FormattingNames{5221};
constexpr TextId BidTextsLeftOut{5226};  // the OZs
constexpr TextId FileIsLv{8053};
constexpr TextId FileIsProtocol{8054};
constexpr TextId ProtocolIsLv{8055};
constexpr TextId ExporterUnavailable{9674};
constexpr TextId ExporterNotCreated{9675};
constexpr TextId MaskRefused{9683};
constexpr TextId StrayUB{9787};

}  // namespace ExportMsg
