// The questions and messages of the OZ isolation and the page alignment.
#pragma once

#include "base/texts/text_table.h"

namespace LayoutMsg {

constexpr TextId AlignFirstMarkPageLines{3033};
constexpr TextId NoCommonPageStart{5007};
constexpr TextId AligningPages{20102};
constexpr TextId IsolatingOzs{20104};
constexpr TextId PageTooLong{20121};  // page, most lines
constexpr TextId IsItAnOz{20201};     // candidate
constexpr TextId IsolateWithoutMarks{20202};
constexpr TextId LinesNotMoved{20203};  // count
constexpr TextId IsItASingleOz{20204};  // candidate
constexpr TextId InvalidRange{24400};
constexpr TextId MaxPages{24401};

}  // namespace LayoutMsg
