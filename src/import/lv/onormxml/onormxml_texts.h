// The messages of the ÖNORM A2063 import.
#pragma once

#include "base/texts/text_table.h"

namespace OnrmXmlImportMsg {

constexpr TextId FollowOnOutsideBasicText{9901};  // the OZ of the position, that of the basic text
constexpr TextId FileFaulty{9902};                // the file, the line, the column, the parser's message

}  // namespace OnrmXmlImportMsg
