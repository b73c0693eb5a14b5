// Trade data: what inquiries, offers, orders and confirmations (phases 93 to 97) add to header and positions.
#pragma once

#include <vector>

#include "lvmodel/objects/records.h"
#include "lvmodel/values/address.h"
#include "lvmodel/values/oz_mask.h"

// A discount or markup on the prices of an order or an item.
struct LvPriceModification {
    enum class Kind : int {
        DiscountPercent = 0,
        DiscountAmount = 1,
        MarkupPercent = 2,
        MarkupAmount = 3,
        Multiplier = 4,
    };

    chain type;
    LvNumber subQuantity;
    LvNumber threshold;
    chain name;
    Kind kind = Kind::DiscountPercent;
    LvNumber value;
};

// A cash discount (Skonto) for payment by a date or, when the date is empty, within some days.
struct LvPaymentTerm {
    enum class DayKind : int { WorkDays = 0, WeekDays = 1, CalendarDays = 2 };

    LvDateTime date;
    int days = 0;
    DayKind dayKind = DayKind::CalendarDays;
    LvNumber discountPercent;
};

// A party or place of an order.
struct LvOrderParty {
    chain number;
    LvAddress address;
};

// The trade data of the header. Kinds are the words of GAEB DA XML.
struct CVunLvOrderHeader {
    chain inquiryKind;  // "project-inquires", "immediate needs" or "exhibition"
    chain callOrder;
    chain repOrder;
    chain inquiryNo;  // the customer's
    chain offerNo;    // the supplier's
    chain partNo;
    chain orderConfNo;
    LvDateTime tenderDate;
    chain deliveryKind;  // "fixed", "delivery", "collection" or "way"
    LvDateTime deliveryDate;
    int deliveryWeek = 0;  // counts when the date is empty
    LvDateTime fixedPriceDate;
    chain shipping;
    LvText text;
    LvDateTime offerFixedPriceDate;
    int offerFixedPriceWeek = 0;
    LvOzMask customerMask;
    LvOzMask supplierMask;
    std::vector<LvPriceModification> priceModifications;
    std::vector<LvPaymentTerm> cashDiscounts;
    chain specialPayTime;
    LvOrderParty supplier;
    LvOrderParty customer;
    LvOrderParty deliveryPlace;
    LvOrderParty planner;
    LvOrderParty invoiceRecipient;
};

// A position of the customer's or the supplier's LV that an order item belongs to.
struct LvOrderItem {
    enum class Party : int { Customer = 0, Supplier = 1 };

    Party party = Party::Customer;
    chain oz;
    chain subNumber;
    LvCatalogAssigns catalogAssigns;
};

// The merchandise data of a position or sub-description, which itself holds quantity and unit.
struct CVunLvOrderPosition {
    chain id;
    chain itemKind;  // ItemChara: "normal", "alternate" or "provis"
    chain itemType;
    chain repOrder;
    std::vector<LvOrderItem> ozReferences;
    chain deliveryMark;  // DeliveryChara
    LvNumber ean;
    chain articleNoId;
    chain articleNo;
    chain supplierArticleNoId;
    chain supplierArticleNo;
    chain customerArticleNo;
    chain catalogArticleNo;
    chain catalogNo;
    bool storageGoods = false;
    LvNumber grossPrice;  // OfferPrice
    LvNumber netPrice;
    LvNumber priceBasis;  // the prices are for this many of priceUnit
    chain priceUnit;      // AQU
    LvAddress deliveryPlace;
    chain shipping;
    chain dateKind;
    LvDateTime deliveryDate;
    int deliveryWeek = 0;  // counts when the date is empty
    std::vector<LvPriceModification> priceModifications;
    chain priceMark;  // PriceChara
    LvNumber vat;     // in percent
    LvNumber weight;
    chain weightUnit;
    bool technClarification = false;
};
