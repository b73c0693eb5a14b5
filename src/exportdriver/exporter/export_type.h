// The formats that an LV exporter can be asked to write.
#pragma once

#include "base/chain.h"

// One exporter serves all types of its family. Ids above GaebDaXml32 belong to exporters that a driver adds.
enum class LvExportType : int {
    None = 0,
    Gaeb90 = 1,
    Gaeb2000 = 2,
    GaebDaXml = 3,  // version 3.3
    Gaeb90Za77 = 4,
    Qvo = 5,
    Dremona = 6,
    Wyx = 7,
    GaebDaXml30 = 8,
    Dulm = 9,
    GaebDaXml31 = 10,
    OstrelSoftware = 11,
    GaebDaXml32 = 12,
};

inline constexpr int kBuiltinExportTypes = 12;

// "GAEB90(ZA77)", or "Nr. 13" for a type that is not built in.
chain LvExportTypeName(LvExportType type);

// Gaeb90, Gaeb2000 or GaebDaXml; None for a type that is not built in.
LvExportType LvExportTypeFamily(LvExportType type);
