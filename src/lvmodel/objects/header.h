// The first object of every LV.
#pragma once

#include <map>
#include <vector>

#include "lvmodel/objects/copy_ptr.h"
#include "lvmodel/objects/invoice.h"
#include "lvmodel/objects/object.h"
#include "lvmodel/objects/order.h"
#include "lvmodel/objects/qty_determ.h"
#include "lvmodel/objects/user_objects.h"
#include "lvmodel/values/exchange_phase.h"
#include "lvmodel/values/sums.h"

// Where an LV was read from.
struct LvSourceInfo {
    int driver = 0;  // the slot of the import driver; 0 when the LV was not imported
    chain format;    // such as "GAEB DA XML"
    chain version;
    LvDateTime versionDate;
    LvDateTime created;
    chain program;  // the program system that wrote the file
    chain programName;
    chain charset;
    LvUserAttributes userAttributes;
    CVunLvUserObject* userObject = nullptr;  // not owned; a CVunLvUserKavroFileInfo in the main program
    TCVunCopyPtrEx<CVunLvTypeSpec> typeSpec;

    CVunLvUserKavroFileInfo* FileInfo() const { return dynamic_cast<CVunLvUserKavroFileInfo*>(userObject); }
};

// Which texts an LV carries (Textfassung).
enum class LvTextVersion : int { ShortAndLong = 0, ShortOnly = 1, LongOnly = 2 };

// What the OZ levels of a file are padded with.
enum class LvOzFillStyle : int { Unknown = 0, Zeros = 1, Blanks = 2, Mixed = 3 };

// Source, project, parties, dates, OZ mask, sums and preliminary remarks of an LV.
struct CVunLvHeader final : CVunLvObject {
    LvSourceInfo source;
    int dp = GaebPhase::kUnknown;  // the exchange phase (Datenart)
    chain dpText;                  // what follows its number in the source: "Z" of "83Z"
    LvTextVersion textVersion = LvTextVersion::ShortAndLong;
    LvOzFillStyle ozFillStyle = LvOzFillStyle::Unknown;
    LvOzMask ozMask;

    chain projectName;
    chain projectLabel;
    chain projectId;
    LvText projectDescription;

    chain id;     // of the LV element in its source (attribute ID of BoQ)
    chain boqId;  // of the LV in the award data (BoQID)
    chain lvName;
    chain lvLabel;
    LvDateTime lvDate;
    chain currency;
    chain currencyLabel;
    bool bidCommentsAllowed = false;

    LvAddress client;  // Auftraggeber
    chain clientAwardNo;
    chain clientDpNo;
    chain clientAcctRecNo;

    LvAddress bidder;  // Auftragnehmer
    chain bidderAwardNo;
    chain bidderDpNo;
    chain bidderNo;
    chain bidderClerk;  // Sachbearbeiter

    LvDateTime openingDate;     // Eröffnungstermin
    LvDateTime awardPeriodEnd;  // Zuschlagsfrist
    chain submissionPlace;
    chain contractNo;
    LvDateTime constructionStart;
    LvDateTime constructionEnd;
    LvAddress site;

    chain changeOrderNo;
    LvChangeOrderStatus changeOrderStatus = LvChangeOrderStatus::None;
    std::vector<LvSupplementInfo> changeOrders;

    int upShareCount = 0;  // shares of a unit price: 0, or 2 to 6
    chain upShareNames;    // one on each line
    chain timeUnit;
    LvSums sums;
    LvNumber endRecordPercent;  // GAEB 90 only: record 99, columns 64 to 67
    int endRecordCode = 0;      // GAEB 90 only: record 99, columns 68 and 69

    std::vector<LvText> preliminaryRemarks;  // Vorbemerkungen, the additional texts of GAEB; each knows its origin
    std::map<chain, LvInfoEntry> catalogs;   // by catalogue id
    LvCatalogAssigns projectCatalogAssigns;
    LvCatalogAssigns awardCatalogAssigns;
    std::map<chain, LvCostType> costTypes;  // by key

    TCVunCopyPtrEx<CVunLvTypeSpec> typeSpec;
    TCVunCopyPtr<CVunLvOrderHeader> order;
    TCVunCopyPtr<CVunLvInvoiceHeader> invoice;
    TCVunCopyPtr<CVunLvQtyDetermHeader> qtyDeterm;

    LvObjectType GetType() const override { return LvObjectType::Header; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;

    // Each replaces the extension by an empty one; false, after the out-of-memory message, keeps the old one.
    bool CreateOrderHeader();
    bool CreateInvoiceHeader();
    bool CreateQtyDetermHeader();
};
