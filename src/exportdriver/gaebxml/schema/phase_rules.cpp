#include "exportdriver/gaebxml/schema/phase_rules.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/strings.h"
#include "exportdriver/gaebxml/schema/bid_description.h"

namespace gaebxml {
namespace {

constexpr std::string_view kAll = "*";

enum class Effect {
    Forbidden,
    Demanded,   // added with the row's text where missing
    OnlyWith,   // forbidden unless the child that the row names is there
    NeverWith,  // forbidden when it is
};

// Phases, parents and children are lists with blanks between them.
struct Row {
    std::string_view phases;
    std::string_view parents;
    Effect effect;
    std::string_view children;
    std::string_view argument = {};
};

constexpr std::string_view kShares = "UPComp1 UPComp2 UPComp3 UPComp4 UPComp5 UPComp6";

// As far as the exporter writes the elements at all.
// clang-format off
constexpr Row kRows[] = {
    {kAll, "BoQ", Effect::Demanded, "BoQBody"},
    {kAll, "AddText", Effect::Demanded, "DetailAddText"},
    {kAll, "Item SubDescr", Effect::OnlyWith, kShares, "UP"},
    {kAll, "Item", Effect::OnlyWith, "DiscountPcnt", "UP"},
    {kAll, "Item", Effect::OnlyWith, "QtySplit", "Qty"},
    {kAll, "SubDescr", Effect::OnlyWith, "QU", "Qty"},
    {kAll, "OrderItem", Effect::OnlyWith, "CatalogNo", "CatalogArtNo"},
    {kAll, "SupplierInfo", Effect::Demanded, "TaxNo RegNo", kNotStated},
    {"80 81 82 83 85 86 87 89 89B", "BoQCtgy", Effect::Demanded, "LblTx"},

    {"83", "Award", Effect::Forbidden, "CTR"},
    {"83", "BoQInfo BoQCtgy", Effect::Forbidden, "Totals"},
    {"83", "Item SubDescr", Effect::Forbidden, kShares},
    {"83", "Item SubDescr MarkupItem", Effect::Forbidden, "UP ITMarkup Markup DiscountPcnt IT TimeQu BidComm"},
    {"83", "Item", Effect::NeverWith, "Qty", "QtyTBD"},
    {"83 85", "BoQCtgy Item MarkupItem", Effect::Forbidden, "Accepted ProvisAccpt NotAppl PredQty BillQty"},

    {"84 84Z", "GAEB Award PrjInfo", Effect::Forbidden, "AddText OWN CnstSite Descrip Cur CurLbl BidCommPerm"},
    {"84 84Z", "CTR", Effect::Forbidden, "BidderNo"},
    {"84 84Z", "BoQInfo", Effect::Forbidden,
     "LblBoQ Date OutlCompl NoUPComps LblUPComp1 LblUPComp2 LblUPComp3 LblUPComp4 LblUPComp5 LblUPComp6 LblTime Ctlg"},
    {"84 84Z", "PrjInfo AwardInfo BoQInfo BoQCtgy Item MarkupItem SubDescr Remark PerfDescr", Effect::Forbidden,
     "CtlgAssign"},
    {"84 84Z", "BoQCtgy", Effect::Forbidden, "LblTx ALNBGroupNo ALNBSerNo Accepted"},
    {"84 84Z", "Item MarkupItem", Effect::Forbidden,
     "ALNGroupNo ALNSerNo Accepted Provis ProvisAccpt LumpSumItem NotAppl UPBkdn MarkupIt RefDescr RefRNo RefPerfNo "
     "QtyTBD QtySplit "
     "QU SumDescr MarkupType MarkupSubQty"},
    {"84 84Z", "SubDescr", Effect::Forbidden, "QtySpec QtyTBD QU UPSpec UPBkdn"},
    {"84 84Z", "PerfDescr", Effect::Forbidden, "PerfLbl"},

    {"84 84Z 85 86 87", "AwardInfo", Effect::Forbidden, "OpenDate OpenTime EvalEnd SubmLoc"},
    {"84 84Z 85", "AwardInfo", Effect::Forbidden, "CnstStart CnstEnd ContrNo COInfo"},
    {"84 84Z 85", "Item MarkupItem Remark PerfDescr", Effect::Forbidden, "CONo COStatus"},
    {"84 84Z 85 89 89B", "BoQInfo BoQCtgy", Effect::Forbidden, "CONo COStatus NotApplBoQ"},
    {"85", "Award", Effect::Forbidden, "OWN CnstSite"},
    {"85", "Item", Effect::Forbidden, "QtyTBD"},
    {"85 86 87", "AwardInfo", Effect::Forbidden, "BoQID"},

    {"86 87", "Item", Effect::Forbidden, "BillQty"},
    {"87", "AwardInfo", Effect::Forbidden, "CtlgAssign"},
    {"86 89 89B", "MarkupItem", Effect::Demanded, "ITMarkup Markup", "0.00"},
    {"87", "MarkupItem", Effect::Demanded, "IT", "0.00"},

    {"89 89B", "PrjInfo", Effect::Forbidden, "BidCommPerm"},
    {"89 89B", "Item MarkupItem", Effect::Forbidden, "NotAppl BidComm"},
    {"89 89B", "Item MarkupItem", Effect::Demanded, "IT", "0.00"},
};

// What the user would miss. The other forbidden elements are written for any LV, or only go with one of these.
constexpr std::pair<Loss, std::string_view> kLosses[] = {
    {Loss::Prices, "UP IT ITMarkup Markup DiscountPcnt Totals TimeQu"},
    {Loss::Prices, kShares},
    {Loss::Quantities, "Qty QtySplit PredQty BillQty"},
    {Loss::Texts, "AddText Descrip LblTx PerfLbl"},
    {Loss::BidderComments, "BidComm"},
    {Loss::PositionKinds,
     "ALNGroupNo ALNBGroupNo Accepted Provis ProvisAccpt LumpSumItem NotAppl NotApplBoQ QtyTBD CONo"},
    {Loss::CatalogAssigns, "CtlgAssign"},
    {Loss::Addresses, "OWN CTR CnstSite"},
    {Loss::AwardData, "OpenDate EvalEnd SubmLoc CnstStart CnstEnd ContrNo COInfo BidderNo"},
};
// clang-format on

constexpr std::string_view kPhasesWithGroupTotals = "84 84Z 86 87 89 89B";
constexpr std::string_view kPhasesWithLvTotals = "89 89B";
constexpr std::string_view kBidPhases = "84 84Z";

bool Lists(std::string_view list, std::string_view word) {
    return list == kAll || std::ranges::count(Split(list, ' '), word) > 0;
}

std::optional<Loss> LossOf(std::string_view element) {
    const auto* found = std::ranges::find_if(kLosses, [&](const auto& entry) { return Lists(entry.second, element); });
    return found == std::end(kLosses) ? std::nullopt : std::optional(found->first);
}

}  // namespace

// The rows of one phase, by parent and child.
class PhaseRules {
public:
    PhaseRules(std::string_view phase, Losses& losses) : m_isBid(Lists(kBidPhases, phase)), m_losses(losses) {
        for (const Row& row : kRows) {
            if (Lists(row.phases, phase)) {
                Add(row);
            }
        }
    }

    void Apply(GaebNode element) const {
        ApplyToOwnChildren(element, true);
        for (GaebNode next = element.FirstChild(); next;) {
            ApplyBelow(std::exchange(next, next.NextSibling()));
        }
        // An execution description without a text.
        if (!m_isBid && element.Is("PerfDescr") && !element.Child("Description")) {
            element.AddChild("Description").AddChild("CompleteText").AddChild("DetailTxt");
        }
    }

    // As the walk of its parent treats a child.
    void ApplyBelow(GaebNode child) const {
        if (!child.Is("Description")) {
            Apply(child);
        } else if (m_isBid) {
            m_losses.AddIf(ReduceToBidderComplements(child), Loss::Texts);
        }
    }

    void ApplyToOwnChildren(GaebNode element, bool demanding) const {
        if (const auto found = m_rules.find(element.LocalName()); found != m_rules.end()) {
            ApplyToChildren(element, found->second, demanding);
        }
    }

private:
    struct Rule {
        std::string_view child;
        const Row* row;
        std::optional<Loss> loss;
    };

    void Add(const Row& row) {
        for (const std::string_view parent : Split(row.parents, ' ')) {
            for (const std::string_view child : Split(row.children, ' ')) {
                m_rules[parent].push_back({child, &row, LossOf(child)});
            }
        }
    }

    static bool Refuses(const Row& row, GaebNode parent) {
        switch (row.effect) {
            case Effect::Forbidden: return true;
            case Effect::OnlyWith: return !parent.Child(row.argument);
            case Effect::NeverWith: return static_cast<bool>(parent.Child(row.argument));
            case Effect::Demanded: break;
        }
        return false;
    }

    void ApplyToChildren(GaebNode parent, const std::vector<Rule>& rules, bool demanding) const {
        for (GaebNode next = parent.FirstChild(); next;) {
            const GaebNode child = std::exchange(next, next.NextSibling());
            const std::string_view name = child.Name();
            const auto refusal = std::ranges::find_if(
                rules, [&](const Rule& rule) { return rule.child == name && Refuses(*rule.row, parent); });
            if (refusal != rules.end()) {
                // Each kind of loss is reported once, so its words are looked for only until it is known.
                if (refusal->loss && !m_losses.Has(*refusal->loss) && HasWords(child)) {
                    m_losses.Add(*refusal->loss);
                }
                child.Remove();
            }
        }
        for (const Rule& rule : rules) {
            if (demanding && rule.row->effect == Effect::Demanded && !parent.Child(rule.child)) {
                parent.AddText(rule.child, rule.row->argument);
            }
        }
    }

    bool m_isBid;
    Losses& m_losses;
    std::unordered_map<std::string_view, std::vector<Rule>> m_rules;
};

bool DemandsTotals(const ExportContext& context, std::string_view element) {
    return context.FollowsSchema() &&
           Lists(element == "BoQInfo" ? kPhasesWithLvTotals : kPhasesWithGroupTotals, context.PhaseText());
}

PhaseRuleApplier::PhaseRuleApplier(ExportContext& context)
    : m_rules(context.FollowsSchema() ? std::make_unique<PhaseRules>(context.PhaseText(), context.losses) : nullptr) {}

PhaseRuleApplier::~PhaseRuleApplier() = default;

void PhaseRuleApplier::Apply(GaebNode element) const {
    if (m_rules) {
        m_rules->Apply(element);
    }
}

void PhaseRuleApplier::Writing(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyBelow(element);
    }
}

void PhaseRuleApplier::Starting(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyToOwnChildren(element, true);
    }
}

void PhaseRuleApplier::Ending(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyToOwnChildren(element, false);
    }
}

}  // namespace gaebxml
