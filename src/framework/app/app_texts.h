// What can go wrong at an application's start.
#pragma once

#include "base/texts/text_table.h"

namespace StartMsg {

constexpr TextId NoSupplementEntry{9071};
constexpr TextId NoSupplementFolder{9072};
constexpr TextId NoProfileEntry{9331};
constexpr TextId NoLanguageFile{9332};
constexpr TextId FirstStartProgram{9604};

}  // namespace StartMsg
