// What is wrong with a regular expression. The first argument of each message is the filled-in RegExpFault.
#pragma once

#include "base/texts/text_table.h"

namespace Msg {

constexpr TextId RegExpFault{9180};  // the expression
constexpr TextId RegExpTooLong{9181};
constexpr TextId RegExpTooManyGroups{9183};
constexpr TextId RegExpUnbalanced{9184};
constexpr TextId RegExpBadRepetition{9185};
constexpr TextId RegExpBadRange{9186};
constexpr TextId RegExpTrailingBackslash{9188};

}  // namespace Msg
