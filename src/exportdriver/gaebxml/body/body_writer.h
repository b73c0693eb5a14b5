// The body of a bill of quantities: groups, positions, sub-descriptions, notes and execution descriptions.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "base/packed_texts.h"
#include "exportdriver/gaeb/mark_losses.h"
#include "exportdriver/gaebxml/body/levels.h"
#include "exportdriver/gaebxml/schema/phase_rules.h"
#include "lvmodel/driver/position_list.h"

namespace gaebxml {

// Takes the objects in the order of the LV. What has no place is reported and left out. The groups that are finished
// are written ahead beside `target`, as far as the document can.
class BodyWriter {
public:
    BodyWriter(ExportContext& context, GaebNode boq, GaebDocument& document, std::filesystem::path target)
        : m_context(context),
          m_boq(boq),
          m_levels(context, boq),
          m_document(document),
          m_target(std::move(target)),
          m_rules(context),
          m_priceRules(PriceRulesOf(m_rules)) {}
    BodyWriter(const BodyWriter&) = delete;  // the price rules point at its own
    BodyWriter& operator=(const BodyWriter&) = delete;

    // False when the group above it is missing: all of its positions would get wrong OZs.
    bool WriteGroup(const CVunLvGruppe& group);
    void WritePosition(const CVunLvPosition& position);
    void WriteSurchargePosition(const CVunLvZuschlagsPosition& position);
    void WriteSubDescription(const CVunLvUB& subDescription);
    void WriteNote(const CVunLvHinweistext& note);
    void WriteExecutionDescription(const CVunLvAusfBeschreibung& description);

    // Adds the totals and the breakdown of the OZ, and returns the sum of the LV.
    double Finish();
    // After Finish, and before the rest of the document gets the phase rules.
    void FinishWritingAhead();

private:
    bool IsQtyDeterm() const { return m_context.kind == LvDocumentKind::QtyDeterm; }
    // Null where the phase keeps every price, so that the writer of prices need not ask it for each.
    static const PhaseRuleApplier* PriceRulesOf(const PhaseRuleApplier& rules);

    GaebNode AddItem(std::string_view name, const CVunLvPosition& position);
    void WriteTakeoffContent(GaebNode item, const CVunLvPosition& position);
    void WriteItemContent(GaebNode item, const CVunLvPosition& position);
    void WriteReferences(GaebNode item, const CVunLvPosition& position);
    // `reference` names the element of `oz` by its id; `drop` goes with it when there is none by the end of the LV.
    void Refer(GaebNode reference, GaebNode drop, const CVunLvPosition& from, const LvOzValue& oz);
    // For the references to it, those that come and those that wait.
    void Register(GaebNode element, const LvOzValue& oz);
    // Whether the phase has a place for the mark of a base or alternative position; the loss of that and of every
    // other mark of the position is noted.
    bool KeepsAlternative(GaebNode item, const CVunLvPosition& position);
    void NoteUnheldAlternative(const LvOzValue& oz);
    // What the assignments lose to the schema's length is named with `oz`, or with the OZ of the group that holds the
    // element where that is empty, after `holder`.
    void WriteCatalogAssigns(GaebNode element, const LvCatalogAssigns& assigns, std::string_view holder,
                             std::string_view oz);
    // A text's change-order number that the phase has no place for, or that is no number the schema holds, is named by
    // the group that holds the text.
    void WriteTextChangeOrder(GaebNode element, const chain& number, int level);
    // A number of a group or position that is no number the schema holds.
    void NoteDroppedChangeOrder(const chain& number, std::string_view oz);
    void WritePrivateEnd(GaebNode element, const CVunLvObject& object, const LvOzValue& oz) const;
    // Only once the next position, `added`, has come: until then a sub-description may follow the last one.
    void WriteFinished(GaebNode added);

    ExportContext& m_context;
    GaebNode m_boq;
    Levels m_levels;
    GaebDocument& m_document;
    std::filesystem::path m_target;
    PhaseRuleApplier m_rules;
    const PhaseRuleApplier* m_priceRules;
    bool m_mayWriteAhead = true;  // until there turned out to be no room for it
    GaebNode m_lastItem;          // takes the sub-descriptions
    chain m_lastItemOz;
    GaebNode m_lastAdded;  // of the positions and surcharge positions, not yet written ahead
    // References lead to the first element of a number, which is its OZ without dots.
    PackedTexts<ElementId> m_byOz;
    // References ahead, by the OZ that they wait for. Until its element has come, nothing is written ahead, so that
    // the reference still gets its id, or goes when there is none by the end of the LV.
    struct Awaited {
        GaebNode reference;
        GaebNode drop;
        chain fromOz;
        chain toOz;
    };
    std::multimap<chain, Awaited> m_awaited;  // in the order of their OZs, for the messages
    std::unordered_map<chain, ElementId> m_executionDescriptions;
    PositionList m_unheldAlternatives;  // whose numbers are too large for the schema
    MarkLosses m_markLosses;
    PositionList m_groupTitlesLeftOut;  // the groups whose titles the phase has no place for
    PositionList m_subUnitsDropped;     // the positions of sub-descriptions with a unit and no quantity
    std::size_t m_subUnitsNamedAt = 0;  // the last position named there, by its place in `m_byOz`
    std::size_t m_elements = 0;         // groups, positions and texts so far, for the runs of the lists below
    PositionList m_droppedChangeOrders;
    std::set<std::size_t> m_droppedChangeOrderHolders;  // the groups named there for their texts
    PositionList m_textChangeOrders;                    // the groups whose texts' numbers the phase leaves out
    std::set<std::size_t> m_textChangeOrderHolders;
};

}  // namespace gaebxml
