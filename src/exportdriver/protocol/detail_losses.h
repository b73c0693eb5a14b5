// What groups and positions hold beyond their marks that a format may have no place for.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "lvmodel/driver/position_list.h"

struct CVunLvObject;

class DetailLosses {
public:
    enum class Kind : std::size_t {
        TimeShare,
        BreakdownRequest,
        CostApproaches,
        StandardText,  // StLB or StLNr
        Completions,   // the marks that a text has completions
        UserAttributes,
        PredictedQuantity,
    };
    static constexpr std::size_t kKinds = 7;

    // `held` are the kinds that the format has a place for.
    explicit DetailLosses(std::initializer_list<Kind> held = {});

    void Clear();
    // `number` counts the groups and positions of the export in their order.
    void Add(std::size_t number, std::string_view oz, const CVunLvObject& object);
    // One text for each kind lost, made of `text` with the kind's name and the OZs.
    std::vector<chain> Texts(TextId text) const;

private:
    std::array<PositionList, kKinds> m_lists;
    std::array<bool, kKinds> m_held{};
};
