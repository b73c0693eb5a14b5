// What an import driver has read, apart from any file format and line layout. A field left as it is writes nothing.
#pragma once

#include <array>
#include <vector>

#include "base/chain.h"
#include "lvmodel/elements/element.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"

struct ScanImpTextBlock {
    chain stlnr;  // Standardleistungsnummer
    chain shortText;
    chain longText;
};

struct ScanImpHeader {
    chain ozMask;
    chain levelNames;          // one on each line
    chain projectDescription;  // may have several lines
    chain projectName;
    chain lvDescription;
    chain lvName;
    LvDateTime lvDate;
    chain currency;
    chain currencyLabel;

    chain clientName;
    chain clientAwardNo;
    chain clientDpNo;
    chain bidderName;
    chain bidderAwardNo;
    chain bidderDpNo;
    chain bidderNo;
    chain bidderClerk;
    LvDateTime openingDate;
    LvDateTime awardPeriodEnd;

    LvNumber sum;
    LvNumber discountPercent;
    LvNumber discountAmount;
    LvNumber sumAfterDiscount;
    LvNumber lumpSum;
    LvNumber vatPercent;
    LvNumber vatAmount;
    LvNumber grossSum;

    int dp = 0;  // the exchange phase; 0 when the format has none
    int shareCount = 0;
    chain shareNames;  // one on each line
    chain timeUnit;
    ScanTextVersion textVersion = ScanTextVersion::KurzLang;
};

enum class ScanImpStatus { None = 0, Deferred = 16, Awarded = 32 };

// What groups and positions have in common.
struct ScanImpItem {
    chain oz;
    chain foreignOz;
    chain oenormOz;
    int alternativeGroup = 0;  // the two make up the Zuordnungszahl
    int alternativeNumber = 0;
    bool dropped = false;  // Entfällt
    ScanImpStatus status = ScanImpStatus::None;
    LvNumber total;
};

struct ScanImpGroup : ScanImpItem {
    enum class Area { None = 0, Basic = 1, Alternative = 2, Optional = 3 };

    chain title;
    Area area = Area::None;
};

// The parts of a unit price (EP-Aufgliederung).
struct ScanImpBreakdown {
    bool requested = false;
    LvNumber timeShare;
    std::array<LvNumber, 6> shares;
};

struct CScanImportTeilMenge {
    LvNumber quantity;
    chain firstText;
    chain secondText;
    LvDateTime date;
};

struct ScanImpPosition : ScanImpItem {
    enum class Kind { None = 0, Basic = 1, Alternative = 2, OptionalWithoutTotal = 3, OptionalWithTotal = 4, Text = 5 };

    Kind kind = Kind::None;
    LvNumber quantity;
    chain unit;
    LvNumber unitPrice;
    ScanImpBreakdown breakdown;

    chain changeOrderNo;  // Nachtragsnummer
    bool toBeSurcharged = false;
    bool lumpSum = false;
    bool hasFreeQuantity = false;
    LvNumber freeQuantity;
    LvNumber measuredQuantity;

    bool isSurcharge = false;
    LvNumber surchargedAmount;
    LvNumber surchargePercent;

    ScanImpTextBlock text;
    std::vector<CScanImportTeilMenge> partialQuantities;
};

// A sub-description (Unterbeschreibung).
struct ScanImpUB {
    chain number;
    LvNumber quantity;
    chain unit;
    bool hasFreeQuantity = false;
    LvNumber unitPrice;
    LvNumber total;
    ScanImpBreakdown breakdown;
    chain costKind;  // EKTArt
    ScanImpTextBlock text;
};

// An execution description.
struct ScanImpAusfBeschreibung {
    chain number;
    chain title;
    std::vector<ScanImpTextBlock> texts;
};
