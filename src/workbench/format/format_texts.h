// The messages about scan formats.
#pragma once

#include "base/texts/text_table.h"

namespace Msg {

constexpr TextId RequiredFieldMissing{5};
constexpr TextId OverwriteFormat{3011};     // name
constexpr TextId DeleteFormat{3012};        // name
constexpr TextId SaveModifiedFormat{3013};  // name
constexpr TextId TooManyIgnoreTexts{5001};  // limit
constexpr TextId ColumnsOutOfOrder{7111};
constexpr TextId ColumnTooHigh{7112};  // limit
constexpr TextId TooManyKindTexts{20620};
constexpr TextId ChooseKindText{20621};
constexpr TextId KindTextExists{20622};
constexpr TextId ChooseKind{20623};

}  // namespace Msg
