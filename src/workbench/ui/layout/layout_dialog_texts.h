// The texts of the dialog "Ordnungzahlen freistellen".
#pragma once

#include "base/texts/text_table.h"

namespace OzIsolationUi {

constexpr TextId Caption{24411};
constexpr TextId Shift{24402};
constexpr TextId ShiftBefore{24403};
constexpr TextId ShiftAfter{24404};
constexpr TextId Pages{24405};
constexpr TextId From{24406};
constexpr TextId To{24407};
constexpr TextId Option{24408};
constexpr TextId AskAtEveryOz{24409};
constexpr TextId Start{24410};

}  // namespace OzIsolationUi
