// What the program says about the DBD catalogue component.
#pragma once

#include "base/texts/text_table.h"

namespace DbdMsg {

constexpr TextId FormatWarning{20210};
constexpr TextId NotInstalled{20213};
constexpr TextId InfoPage{20214};  // address
constexpr TextId Contact{20215};   // contact
constexpr TextId OzMissing{20216};
constexpr TextId TextInOzColumns{20217};

}  // namespace DbdMsg
