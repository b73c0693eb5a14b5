// The messages of the short-text generation.
#pragma once

#include "base/texts/text_table.h"

namespace ShortTextMsg {

constexpr TextId NoExport{5140};
constexpr TextId NoOzColumns{5141};
constexpr TextId NoTextColumns{5142};
constexpr TextId Generating{20103};

}  // namespace ShortTextMsg
