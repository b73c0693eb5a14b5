// What a quantity determination (Mengenermittlung, phase 31) adds to header and positions.
#pragma once

#include <map>
#include <vector>

#include "lvmodel/objects/records.h"
#include "lvmodel/values/address.h"

// The quantity-determination data of the header.
struct CVunLvQtyDetermHeader {
    // The edition of the REB 23.003 rules that the takeoff rows follow.
    enum class Method : int { Reb1979 = 0, Reb2009 = 1 };

    chain id;
    Method methodReb = Method::Reb2009;
    chain orderDescription;
    chain projectDescription;
    LvDateTime periodFrom;
    LvDateTime periodTo;
    LvAddress creator;
    LvAddress profiler;
    LvCatalogAssigns catalogAssigns;
    std::map<chain, LvInfoEntry> infoEntries;  // by info id
};

// One takeoff row (Aufmaßzeile).
struct LvListRecord {
    chain row;
    chain explanation;
    LvCatalogAssigns catalogAssigns;
    LvCatalogAssigns infoAssigns;  // their ids are those of the header's info entries
};

// How the quantity of a position was determined.
struct CVunLvQtyDetermPosition {
    LvNumber quantity;
    std::vector<LvListRecord> rows;
};
