// The lines of the export protocol.
#pragma once

#include "base/texts/text_table.h"

namespace ProtocolText {

// The number ties a line to its entry in kTexts, so no two may be alike. They jump from 8078 to
// 8090, and no line may be reached by counting on.
constexpr TextId Title{8071};
constexpr TextId TitleRule{8072};
constexpr TextId Files{8073};
constexpr TextId Masks{8074};
constexpr TextId ColumnHeads{8075};
constexpr TextId SectionSum{8076};
constexpr TextId GrandTotal{8077};
constexpr TextId Rule{8078};
constexpr TextId ComputedLegend{8090};
constexpr TextId DifferingLegend{8091};
constexpr TextId DataKind{8092};
constexpr TextId UnitPriceOnly{8093};
constexpr TextId PositionCount{8094};
constexpr TextId NotWritten{8095};

}  // namespace ProtocolText
