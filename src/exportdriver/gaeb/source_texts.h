// What GAEB 2000 and GAEB DA XML files say about where they come from.
#pragma once

#include <string_view>

#include "lvmodel/objects/header.h"

// The values of `ProgSystem` and `ProgName`, cut to their width.
chain ProgramSystemText(const LvSourceInfo& source);
chain ProgramNameText(const LvSourceInfo& source);

// The format that the LV was first read from, as the partner dialects name it.
std::string_view SourceFormatText(const LvSourceInfo& source);
