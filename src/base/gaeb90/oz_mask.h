// The OZ mask of GAEB 90: one character per place of an OZ, such as "1122PPPPI".
#pragma once

#include <cstdint>

#include "base/chain.h"

enum class VunGaebMaskError : std::uint16_t {
    None = 0,
    TooLong = 1,
    TooManyLevels = 2,
    LongIndex = 4,
    NoPositionPlaces = 0x100,
    Other = 0x1000,
};

struct VunGaebMaskOptions {
    bool longMode = false;     // 14 places and 5 levels in place of 9 and 4
    bool showMessage = false;  // as an error box
    bool allowLongIndex = false;
    bool allowMoreLevels = false;
};

// True when the mask is valid. Of several faults it names the last one found.
struct VunGaebMaskCheck {
    VunGaebMaskError error = VunGaebMaskError::None;
    chain text;

    explicit operator bool() const { return error == VunGaebMaskError::None; }
};

// Normalises the mask (no blanks around it, no zeros at its end, upper case) and checks it.
VunGaebMaskCheck VunCheckGaebOzMaske(chain& mask, const VunGaebMaskOptions& options = {});

// The mask of the OZs within a Los: a file with Lose numbers them in records 10, so the first level of an LV's mask
// is no part of its OZs. "112233PPPPI" gives "1122PPPPI"; a mask without group levels stays as it is.
chain VunGaebOzMaskWithinLos(std::string_view mask);
