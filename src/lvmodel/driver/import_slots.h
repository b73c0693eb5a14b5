// The fixed slots of the three GAEB import drivers and their dialects.
#pragma once

#include "base/chain.h"

// Plain constants, because further drivers get the numbers behind these as they are registered.
namespace LvImportSlot {
constexpr int kNone = 0;  // as an argument of Import: find the driver by probing
constexpr int kGaeb90 = 1;
constexpr int kGaeb2000 = 2;
constexpr int kGaebDaXml = 3;
constexpr int kGaeb90Za77 = 4;
constexpr int kQvo = 5;
constexpr int kDremona = 6;
constexpr int kWyx = 7;
constexpr int kGaebDaXml30 = 8;
constexpr int kDulm = 9;
constexpr int kGaebDaXml31 = 10;
constexpr int kOstrelSoftware = 11;
constexpr int kGaebDaXml32 = 12;
constexpr int kBuiltInCount = 12;
}  // namespace LvImportSlot

// The name of a built-in slot; "Nr. " and the number for any other.
chain ImportDriverName(int slot);
