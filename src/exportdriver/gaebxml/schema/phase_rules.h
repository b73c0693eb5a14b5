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
class PhaseRuleApplier {
public:
    explicit PhaseRuleApplier(ExportContext& context);
    ~PhaseRuleApplier();

    // The element and all below it; every element once.
    void Apply(GaebNode element) const;

private:
    std::unique_ptr<PhaseRules> m_rules;  // null when the document follows no schema
};

}  // namespace gaebxml
