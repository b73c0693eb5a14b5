// The small records that LV objects of several kinds keep in their lists.
#pragma once

#include <vector>

#include "base/chain.h"
#include "lvmodel/objects/sparse_list.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"
#include "lvmodel/values/oz_value.h"
#include "lvmodel/values/text.h"

// A foreign element or attribute of the source, kept so that it can be written again.
struct LvUserAttribute {
    chain group;  // the prefix or namespace it came with
    chain name;
    chain value;
};

using LvUserAttributes = TCVunSparseList<LvUserAttribute>;

// A catalogue (cost groups, localities, …) or an info list, kept in a map under its id.
struct LvInfoEntry {
    enum class AssignType : int { None = 0, Unique = 1, Multi = 2, Percentaged = 3, Absolute = 4, PctAbs = 5 };

    chain type;  // GAEB CtlgType; "miscellaneous" for an info list
    chain name;
    chain description;
    AssignType assignType = AssignType::None;
};

// The assignment of an object to an entry of a catalogue.
struct LvCatalogAssign {
    enum class ShareKind : int { None = 0, Absolute = 1, Percent = 2 };

    chain catalogId;
    chain code;
    LvNumber share;
    ShareKind shareKind = ShareKind::None;
};

using LvCatalogAssigns = TCVunSparseList<LvCatalogAssign>;

// One partial quantity (Teilmenge) of a position, given as a quantity or in percent.
struct LvTeilMenge {
    LvNumber quantity;
    LvNumber percent;
    chain catalogCode;
    chain catalogId;
    LvDateTime date;
    LvCatalogAssigns catalogAssigns;
};

// A kind of cost in a calculation, kept in the header under its key.
struct LvCostType {
    LvText description;
    chain unit;
    LvNumber markupPercent;
};

// One cost approach of a position.
struct LvKeyedAmount {
    chain key;  // of a cost type
    LvNumber quantity;
    chain unit;
    LvNumber performance;
    LvNumber value;
};

// A position that a surcharge position applies to.
struct LvSurchargedOz {
    LvOzValue oz;
    LvNumber subQuantity;  // the part of its quantity that is surcharged
};

// How far a change order (Nachtrag) has come.
enum class LvChangeOrderStatus : int {
    None = 0,
    Recognized = 1,
    Filed = 2,
    Offered = 3,
    Withdrawn = 4,
    Rejected = 5,
    RejectionContested = 6,
    FormallyAcknowledged = 7,
    Approved = 8,
};

// What the header says about one change order.
struct LvSupplementInfo {
    enum class Phase : int { None = 0, CallForChangeOrder = 1, SupplementBid = 2, SupplementAgreement = 3 };
    enum class Initiator : int { None = 0, Owner = 1, Contractor = 2 };

    chain number;
    Phase phase = Phase::None;
    LvChangeOrderStatus status = LvChangeOrderStatus::None;
    Initiator initiator = Initiator::None;
    LvText reason;
    chain reference;  // GAEB RefBoQCOInfo
    LvDateTime date;
};
