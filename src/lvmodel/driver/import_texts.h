// The messages of the LV import itself, whatever the format.
#pragma once

#include "base/texts/text_table.h"

namespace LvImportMsg {

constexpr TextId DriverNotInitialised{9670};
constexpr TextId UnknownFormat{9671};
constexpr TextId Importing{9672};
constexpr TextId ImportFailed{9676};
constexpr TextId AbortedByUser{9678};

constexpr TextId OzOutsideScheme{9685};
constexpr TextId ElementSkipped{9686};
constexpr TextId OzOfOtherElement{9687};
constexpr TextId OzRepeated{9688};
constexpr TextId AssignmentDropped{9717};        // the OZ
constexpr TextId NumberRefused{9718};            // the element, the text, the field
constexpr TextId Utf16DeclaredOtherwise{20660};  // the encoding that the XML declaration names
constexpr TextId FurtherLvsNotRead{9860};        // the LVs, each by its name and number of positions
constexpr TextId FurtherLv{9861};                // its name, its number of positions

// The notes of the price repair. The first argument is the OZ of the position.
constexpr TextId PriceComputed{9690};
constexpr TextId QuantityComputed{9691};
constexpr TextId TotalComputed{9692};
constexpr TextId TotalCorrected{9693};
constexpr TextId SharesDropped{9694};
constexpr TextId PriceFromShares{9695};
constexpr TextId SharesRounded{9697};
constexpr TextId PriceRounded{9698};
constexpr TextId TotalFollowsRounding{9699};
constexpr TextId SharesFitted{9700};

// Here the number of the sub-description follows the OZ.
constexpr TextId SubSharesDropped{9701};
constexpr TextId SubPriceFromShares{9702};
constexpr TextId SubSharesRounded{9703};
constexpr TextId SubPriceRounded{9704};
constexpr TextId SubSharesFitted{9705};

}  // namespace LvImportMsg
