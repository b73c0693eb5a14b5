// The marks and parts of the groups and positions that a line format has no place for. A driver notes each group and
// position as it writes it (CScanExportDriver::NoteRecordLosses) and names each kind lost in one text, with its OZs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "exportdriver/protocol/detail_losses.h"
#include "lvmodel/driver/position_list.h"

class RecordLosses {
public:
    // In the order that their texts follow.
    enum class Kind : std::size_t {
        ChangeOrder,
        ChangeOrderStatus,
        LeadDescription,
        ToBeSurcharged,
        FreeQuantity,  // the bidder gives the quantity
        Surcharge,     // written as an ordinary position
        CatalogAssigns,
        NoteAssigns,       // by the groups that the notes and execution descriptions stand in
        NoteChangeOrders,  // as well
        PartialQuantities,
        BidderComments,
        Discount,
    };
    static constexpr std::size_t kKinds = 12;

    // The driver's texts, each with the OZs; a kind that the driver never notes needs none.
    struct Texts {
        std::array<TextId, kKinds> kinds{};
        TextId details;  // with the name of the kind and the OZs
    };

    explicit RecordLosses(const Texts& texts, std::initializer_list<DetailLosses::Kind> held = {});

    void Clear();
    // `number` counts the groups and positions of the export in their order; one is named once for each kind.
    void Add(Kind kind, std::size_t number, std::string_view oz);
    void AddDetails(std::size_t number, std::string_view oz, const CVunLvObject& object);
    // The position that the sub-descriptions that follow belong to; none after a group.
    void SetHolder(std::string_view oz) { m_holder = chain(oz); }
    const chain& Holder() const { return m_holder; }

    // One text for each kind lost.
    std::vector<chain> LossTexts() const;

private:
    Texts m_texts;
    std::array<PositionList, kKinds> m_lists;
    // The element that each list named last; a note before the first group or position has the number 0.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::array<std::size_t, kKinds> m_namedAt;
    DetailLosses m_details;
    chain m_holder;
};
