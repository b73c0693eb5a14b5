// Each exchange phase has a schema of its own, which forbids some elements and demands others.
#pragma once

#include <memory>

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Whether that element (`BoQInfo` or `BoQCtgy`) must state its sum even when the LV does not.
bool DemandsTotals(const ExportContext& context, std::string_view element);

class PhaseRules;

// Takes out of finished parts of a document what its phase must not carry (a call for bids has no prices, a bid no
// texts), and adds what the phase cannot do without. What the LV loses by that goes into `context.losses`.
class PhaseRuleApplier final : public GaebAheadListener {
public:
    explicit PhaseRuleApplier(ExportContext& context);
    ~PhaseRuleApplier() override;

    // The element and all below it; every element once.
    void Apply(GaebNode element) const;

    // True where the phase takes a child of that name with words in it out of the parent whatever else the parent
    // holds, so that a writer need not build it: the loss is counted as the walk would count it.
    bool LeavesOut(GaebNode parent, std::string_view child) const;
    // Whether LeavesOut may be true for a child of that name under some parent: for a writer to ask once.
    bool MayLeaveOut(std::string_view child) const;

    // What is written ahead gets the rules as it is written. An element whose content is written in parts gets the
    // rules for its children when it is started, and again for those that came later when it is ended, without
    // demanding again what was written.
    void Writing(GaebNode element) override;
    void Starting(GaebNode element) override;
    void Ending(GaebNode element) override;

private:
    std::unique_ptr<PhaseRules> m_rules;  // null when the document follows no schema
};

}  // namespace gaebxml
