// The LV objects that carry quantities and prices.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string_view>
#include <vector>

#include "lvmodel/objects/description.h"
#include "lvmodel/objects/object.h"
#include "lvmodel/objects/order.h"
#include "lvmodel/objects/qty_determ.h"
#include "lvmodel/objects/user_objects.h"
#include "lvmodel/values/classification.h"

// The shares (EP-Anteile) that a unit price is broken down into; the header names them.
using LvUnitPriceShares = std::array<LvNumber, 6>;

// What only some positions have. A position holds it apart and makes it when it is first written, which spares
// the others its room.
struct LvPositionDetails {
    chain changeOrderNo;
    LvChangeOrderStatus changeOrderStatus = LvChangeOrderStatus::None;

    bool repetitionDescription = false;  // repeats the description of another position
    bool referenceDescription = false;   // Bezugsbeschreibung
    LvOzValue referenceOz;
    chain ausfReference;  // the number of an execution description

    LvNumber bidderQuantity;  // the bidder's figure for a free quantity
    LvNumber billedQuantity;
    LvNumber predictedQuantity;
    LvNumber discountPercent;
    LvNumber timeShare;  // in the header's time unit
    LvUnitPriceShares upShares;

    std::vector<LvText> bidderComments;
    std::vector<LvTeilMenge> partialQuantities;
    std::vector<LvKeyedAmount> costApproaches;
};

// One item of work.
struct CVunLvPosition : CVunLvObject {
    chain id;
    LvOzValue oz;
    LvAusfArt ausfArt;
    LvBedarfArt bedarfArt;
    bool notApplicable = false;  // Entfällt
    // Pauschalposition; empty where the format has no such mark and the unit has to tell.
    std::optional<bool> lumpSum;
    bool upBreakdownRequest = false;  // the bidder is to break the unit price down
    bool toBeSurcharged = false;
    bool leadDescription = false;  // Leitbeschreibung (SumDescr): sub-descriptions follow
    bool freeQuantity = false;     // the bidder determines the quantity (QtyTBD)
    LvNumber quantity;
    chain unit;
    LvNumber unitPrice;
    LvNumber total;  // Gesamtbetrag, after the discount

    LvDescription description;

    TCVunCopyPtrEx<CVunLvTypeSpec> typeSpec;
    TCVunCopyPtr<CVunLvOrderPosition> order;
    TCVunCopyPtr<CVunLvQtyDetermPosition> qtyDeterm;

    LvObjectType GetType() const override { return LvObjectType::Position; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;

    bool HasDetails() const { return static_cast<bool>(m_details); }
    // The details, or empty ones where the position has none; reading makes none.
    const LvPositionDetails& Details() const { return m_details ? *m_details : kNoDetails; }
    // The details to write to, made on first use.
    LvPositionDetails& EditDetails() { return m_details ? *m_details : m_details.Emplace(); }
    // Writes one of them, and makes them only for a value that differs from what empty details hold.
    template <class Value, class Given>
    void SetDetail(Value LvPositionDetails::*member, Given&& value) {
        Value converted(std::forward<Given>(value));
        if (m_details || !IsEmptyDetail(converted)) {
            EditDetails().*member = std::move(converted);
        }
    }

    // Each replaces the extension by an empty one; false, after the out-of-memory message, keeps the old one.
    bool CreateOrderPosition();
    bool CreateQtyDetermPosition();

    // The same for one share of the unit price.
    void SetUpShare(std::size_t share, const LvNumber& value) {
        if (m_details || value.IsSet()) {
            EditDetails().upShares[share] = value;
        }
    }

private:
    template <class Value>
    static bool IsEmptyDetail(const Value& value) {
        if constexpr (std::equality_comparable<Value>) {
            return value == Value();
        } else {
            return false;
        }
    }

    static const LvPositionDetails kNoDetails;

    TCVunCopyPtr<LvPositionDetails> m_details;
};

// How a file without lump-sum marks says a lump sum: the unit "psch" with a quantity of at most 1 (or none). Such a
// file leaves a lump sum's unit price blank, so a unit price with a quantity other than 1 makes a position of that
// unit none.
bool LvReadsAsLumpSum(std::string_view unit, const LvNumber& quantity, const LvNumber& unitPrice);

// A position whose total is a percentage of the totals of other positions.
struct CVunLvZuschlagsPosition final : CVunLvPosition {
    enum class Kind : int {
        Kennzeichen = 0,  // the positions flagged toBeSurcharged
        LVGruppe = 1,     // the positions of its group
        Liste = 2,        // the positions in `surcharged`
    };

    Kind surchargeKind = Kind::Kennzeichen;
    std::vector<LvSurchargedOz> surcharged;
    LvNumber surchargePercent;
    LvNumber surchargedSum;

    LvObjectType GetType() const override { return LvObjectType::ZuschlagsPosition; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;
};

// A sub-description (Unterbeschreibung) of the position before it.
struct CVunLvUB final : CVunLvObject {
    chain number;
    bool freeQuantity = false;
    LvNumber quantity;
    chain unit;
    bool upSpecified = false;  // the bidder is to state a unit price (UPSpec)
    bool upBreakdownRequest = false;
    LvNumber unitPrice;
    LvNumber total;
    LvNumber timeShare;
    LvUnitPriceShares upShares;
    LvDescription description;
    TCVunCopyPtr<CVunLvOrderPosition> order;

    LvObjectType GetType() const override { return LvObjectType::UB; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;

    // As for a position.
    bool CreateOrderPosition();
};
