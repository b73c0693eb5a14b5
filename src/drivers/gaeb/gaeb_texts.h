// The texts that the three GAEB drivers share. Each adds its own captions and its own wording of NonStandardOptions.
#pragma once

#include "base/texts/text_table.h"

namespace GaebDriverMsg {
constexpr TextId RequiredFieldMissing{5};
constexpr TextId CurrencyKeys{8014};
constexpr TextId CurrencyLabelKeys{8015};
constexpr TextId ExtensionDiffers{8056};  // the extension
constexpr TextId NonStandardOptions{8057};
constexpr TextId OverwriteFile{9501};  // the path
}  // namespace GaebDriverMsg

// A data kind of GAEB 90 or GAEB 2000 and its entry in the list of the option sheet.
struct GaebDataKind {
    int code;
    TextId text;
};

inline constexpr GaebDataKind kGaebDataKinds[] = {{81, 6000}, {82, 6001}, {83, 6002}, {84, 6003},
                                                  {85, 6004}, {86, 6005}, {88, 6007}, {93, 6008},
                                                  {94, 6009}, {96, 6010}, {97, 6011}};
