/*
 * Notes, object by object, which kinds of detail an export drops, and makes one text for each such
 * kind at the end. The constructor marks the kinds the format holds, Add enters an object's OZ in
 * the list of each other kind it has, and Texts reads the lists out. The lists grow until Clear
 * empties them, while the marks of the held kinds stay.
 */
#include "exportdriver/protocol/detail_losses.h"

#include "base/texts/texts.h"
#include "exportdriver/export_texts.h"
#include "lvmodel/objects/group.h"
#include "lvmodel/objects/position.h"

DetailLosses::DetailLosses(std::initializer_list<Kind> held) {
    for (const Kind kind : held) {
        m_held[static_cast<std::size_t>(kind)] = true;
    }
}

void DetailLosses::Clear() {
    m_lists = {};
}

void DetailLosses::Add(std::size_t number, std::string_view oz, const CVunLvObject& object) {
    std::array<bool, kKinds> has{};
    // Tested for groups too, while the kinds below need a position.
    has[static_cast<std::size_t>(Kind::UserAttributes)] = !object.userAttributes.empty();
    if (const auto* position = dynamic_cast<const CVunLvPosition*>(&object)) {
        const LvPositionDetails& details = position->Details();
        const LvDescription& description = position->description;
        // A time share set to 0 counts as none, whereas a predicted quantity set to 0 still
        // counts.
        has[static_cast<std::size_t>(Kind::TimeShare)] = details.timeShare.IsSet() && details.timeShare.GetValue() != 0;
        has[static_cast<std::size_t>(Kind::BreakdownRequest)] = position->upBreakdownRequest;
        has[static_cast<std::size_t>(Kind::CostApproaches)] = !details.costApproaches.empty();
        has[static_cast<std::size_t>(Kind::StandardText)] =
            description.Details().stlb || !description.Details().stlnr.IsEmpty();
        has[static_cast<std::size_t>(Kind::Completions)] =
            description.complTSA || description.complTSB || description.outlCompl;
        has[static_cast<std::size_t>(Kind::PredictedQuantity)] = details.predictedQuantity.IsSet();
    }
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (has[kind] && !m_held[kind]) {
            m_lists[kind].Add(number, oz);
        }
    }
}

std::vector<chain> DetailLosses::Texts(TextId text) const {
    std::vector<chain> texts;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (!m_lists[kind].IsEmpty()) {
            // Names are reached by counting on from the first, so their text numbers must follow
            // the order of Kind: CostApproaches, index 2, takes DetailNames.number + 2.
            const chain name(VunResText(TextId(ExportMsg::DetailNames.number + kind)));
            texts.push_back(VunResChainArgGet(text, name, m_lists[kind].Text()));
        }
    }
    return texts;
}
