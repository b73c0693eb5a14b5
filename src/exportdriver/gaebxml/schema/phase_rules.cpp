/*
 * Fits a tree of elements to what one exchange phase permits, removing refused children, adding
 * demanded ones and recording what the user loses. The table of rows is the single source;
 * PhaseRules boils it down once to the rows of its phase, indexed by parent and child name.
 * PhaseRuleApplier is the way in from outside: it treats finished trees, answers beforehand
 * whether a child would be refused, and handles elements that are written piece by piece. Without
 * the schema it holds no rules and changes nothing.
 */
#include "exportdriver/gaebxml/schema/phase_rules.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/strings.h"
#include "exportdriver/gaebxml/schema/bid_description.h"
#include "platform/gaeb/syntax/xml_order.h"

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
    // A row stands for every combination of its phases, parents and children. The asterisk works
    // for phases only, as ParentsOf takes the other two lists name by name.
    std::string_view phases;
    std::string_view parents;
    Effect effect;
    std::string_view children;
    // The text to add for Demanded, the child to ask about for OnlyWith and NeverWith, unused for
    // Forbidden.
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

// What the user would miss. The other forbidden elements are written for any LV, or only go with one of these; the
// body writer names the groups and positions whose marks of alternatives a phase has no place for.
constexpr std::pair<Loss, std::string_view> kLosses[] = {
    {Loss::Prices, "UP IT ITMarkup Markup DiscountPcnt Totals TimeQu"},
    {Loss::Prices, kShares},
    {Loss::Quantities, "Qty QtySplit PredQty BillQty"},
    {Loss::Texts, "AddText Descrip LblTx PerfLbl"},
    {Loss::BidderComments, "BidComm"},
    {Loss::PositionKinds, "Accepted Provis ProvisAccpt LumpSumItem NotAppl NotApplBoQ QtyTBD CONo"},
    {Loss::CatalogAssigns, "CtlgAssign"},
    {Loss::Addresses, "OWN CTR CnstSite"},
    {Loss::AwardData, "OpenDate EvalEnd SubmLoc CnstStart CnstEnd ContrNo COInfo BidderNo"},
};
// clang-format on

constexpr std::string_view kPhasesWithGroupTotals = "84 84Z 86 87 89 89B";
constexpr std::string_view kPhasesWithLvTotals = "89 89B";
constexpr std::string_view kBidPhases = "84 84Z";

// Compares whole words, so a list holding only 84 does not match 84Z; that is why the table names
// both.
bool Lists(std::string_view list, std::string_view word) {
    return list == kAll || std::ranges::count(Split(list, ' '), word) > 0;
}

// The first entry that lists the name wins. Nothing is returned for an element whose removal needs
// no report.
std::optional<Loss> LossOf(std::string_view element) {
    const auto* found = std::ranges::find_if(kLosses, [&](const auto& entry) { return Lists(entry.second, element); });
    return found == std::end(kLosses) ? std::nullopt : std::optional(found->first);
}

}  // namespace

// The rows of one phase, found through tables of the names that they are about: every element written asks them.
class PhaseRules {
public:
    // The members are built in the order of their declaration, and the later ones read m_parents,
    // so it must stay declared before them. The phase is read only during construction.
    PhaseRules(std::string_view phase, Losses& losses)
        : m_isBid(Lists(kBidPhases, phase)),
          m_losses(losses),
          m_parents(ParentsOf(phase)),
          m_names(NamesOf(m_parents)),
          m_leftOut(LeftOutOf(m_parents)) {}

    // A copy would have its own m_parents while its names still pointed into those of the
    // original.
    PhaseRules(const PhaseRules&) = delete;
    PhaseRules& operator=(const PhaseRules&) = delete;

    void Apply(GaebNode element) const { Apply(element, NamedOf(element.Name())); }

    // As the walk of its parent treats a child.
    void ApplyBelow(GaebNode child) const {
        // A description has no walk of its own. In a bid it is reduced, and may vanish altogether;
        // in other phases it stays as it is, with everything below it.
        const Named named = NamedOf(child.Name());
        if (!named.isDescription) {
            Apply(child, named);
        } else if (m_isBid) {
            m_losses.AddIf(ReduceToBidderComplements(child), Loss::Texts);
        }
    }

    // Covers one level only: grandchildren are left to other calls.
    void ApplyToOwnChildren(GaebNode element, bool demanding) const {
        if (const ParentRules* rules = NamedOf(element.Name()).rules) {
            ApplyToChildren(element, *rules, demanding);
        }
    }

    bool MayLeaveOut(std::string_view child) const { return m_leftOut.Find(child) != nullptr; }

    // Lets a writer skip a child that would be removed anyway. In phase 84, asking for `QU` below
    // an `Item` gives true. A child that is refused only under a condition gives false, because
    // the answer may depend on siblings that are still to come; ApplyToChildren settles it later.
    bool LeavesOut(GaebNode parent, std::string_view child) const {
        if (!MayLeaveOut(child)) {
            return false;  // most children that writers ask for, without a look at the parent
        }
        const ParentRules* rules = NamedOf(parent.Name()).rules;
        const ChildRule* rule = rules ? rules->refusing.Find(child) : nullptr;
        if (!rule || !rule->always) {
            return false;
        }
        // Nothing has been built yet whose words could be looked at, so the loss is recorded on
        // the strength of the question. Callers should ask only for content they really have.
        if (rule->loss) {
            m_losses.Add(*rule->loss);
        }
        return true;
    }

private:
    // The rows that may refuse one child of a parent; the loss goes with the child's name.
    struct ChildRule {
        // Several rows can concern the same child, and one that refuses is enough.
        std::vector<const Row*> rows;
        std::optional<Loss> loss;
        bool always = false;  // refused whatever the parent holds, and no other child's verdict depends on it
    };

    struct Demand {
        std::string_view child;
        std::string_view text;
    };

    struct ParentRules {
        gaeb::NameTable<ChildRule> refusing;
        std::vector<Demand> demanded;           // in the order of the rows
        std::vector<std::string_view> leftOut;  // the children refused always
    };

    // What the walk needs of an element's name. A parent is found by its name without a prefix.
    struct Named {
        const ParentRules* rules = nullptr;
        bool isDescription = false;
        bool isPerfDescr = false;
    };

    // Own children come first, so refused branches are gone before the walk goes down, and
    // demanded ones that were just added are visited too: an added `BoQBody` is treated like any
    // other child.
    void Apply(GaebNode element, Named named) const {
        if (named.rules) {
            ApplyToChildren(element, *named.rules, true);
        }
        // The next sibling is fetched beforehand because ApplyBelow may remove the current child.
        for (GaebNode next = element.FirstChild(); next;) {
            ApplyBelow(std::exchange(next, next.NextSibling()));
        }
        // An execution description without a text.
        if (!m_isBid && named.isPerfDescr && !element.Child("Description")) {
            element.AddChild("Description").AddChild("CompleteText").AddChild("DetailTxt");
        }
    }

    // The full name is tried first, then the part after the colon. The second way passes on the
    // rules only, so a prefixed `Description` is not taken for a description.
    Named NamedOf(std::string_view name) const {
        if (const Named* named = m_names.Find(name)) {
            return *named;
        }
        const std::size_t colon = name.find(':');
        const Named* local = colon == name.npos ? nullptr : m_names.Find(name.substr(colon + 1));
        return {.rules = local ? local->rules : nullptr};
    }

    using Parents = std::vector<std::pair<std::string_view, ParentRules>>;
    using RowsOfChildren = std::vector<std::pair<std::string_view, const Row*>>;

    // The first of a list of pairs with that name, added where missing.
    template <class Value>
    static Value& Entry(std::vector<std::pair<std::string_view, Value>>& entries, std::string_view name) {
        const auto found = std::ranges::find(entries, name, [](const auto& entry) { return entry.first; });
        return found == entries.end() ? entries.emplace_back(name, Value{}).second : found->second;
    }

    // Turns the table around, from rows that list parents to parents that list rows. Both steps
    // keep the order of the table, which later decides the order in which demanded children are
    // added.
    static Parents ParentsOf(std::string_view phase) {
        std::vector<std::pair<std::string_view, RowsOfChildren>> rows;
        for (const Row& row : kRows) {
            if (!Lists(row.phases, phase)) {
                continue;
            }
            for (const std::string_view parent : Split(row.parents, ' ')) {
                RowsOfChildren& ofParent = Entry(rows, parent);
                for (const std::string_view child : Split(row.children, ' ')) {
                    ofParent.emplace_back(child, &row);
                }
            }
        }
        Parents parents;
        for (const auto& [parent, ofParent] : rows) {
            parents.emplace_back(parent, RulesOf(ofParent));
        }
        return parents;
    }

    static ParentRules RulesOf(const RowsOfChildren& rows) {
        std::vector<std::pair<std::string_view, ChildRule>> refusing;
        std::vector<Demand> demanded;
        std::vector<std::string_view> leftOut;
        for (const auto& [child, row] : rows) {
            if (row->effect == Effect::Demanded) {
                // Demands never refuse anything, so they stay out of the refusing table.
                demanded.push_back({child, row->argument});
                continue;
            }
            ChildRule& rule = Entry(refusing, child);
            rule.loss = LossOf(child);
            rule.rows.push_back(row);
        }
        const auto isForbidden = [](const Row* row) { return row->effect == Effect::Forbidden; };
        for (auto& [child, rule] : refusing) {
            // A child whose verdict asks whether this one is there must see it as it would be written.
            const auto asksFor = [&](const auto& other) {
                // Finds a child that is refused only under conditions, one of them naming the
                // child in question. Leaving that one out early would change the verdict. In phase
                // 83 `DiscountPcnt` asks for `UP` but is itself forbidden, so it does not count
                // and `UP` can be left out at once.
                const auto& rows = other.second.rows;
                return std::ranges::none_of(rows, isForbidden) &&
                       std::ranges::any_of(rows, [&](const Row* row) { return row->argument == child; });
            };
            rule.always = std::ranges::any_of(rule.rows, isForbidden) && std::ranges::none_of(refusing, asksFor);
            if (rule.always) {
                leftOut.push_back(child);
            }
        }
        return {gaeb::NameTable<ChildRule>(refusing), std::move(demanded), std::move(leftOut)};
    }

    // Stores pointers to the rules inside `parents`, which must therefore neither move nor grow
    // afterwards.
    static gaeb::NameTable<Named> NamesOf(const Parents& parents) {
        std::vector<std::pair<std::string_view, Named>> names;
        for (const auto& [parent, rules] : parents) {
            names.emplace_back(parent, Named{.rules = &rules});
        }
        // Entry finds a name that already has rules and keeps them, or adds one without:
        // `PerfDescr` has rules in phase 84 but none in 83, and needs its mark in both.
        Entry(names, "Description").isDescription = true;
        Entry(names, "PerfDescr").isPerfDescr = true;
        return gaeb::NameTable<Named>(names);
    }

    // The names of children that some parent refuses always.
    static gaeb::NameTable<bool> LeftOutOf(const Parents& parents) {
        // A name can come from several parents, as `CtlgAssign` does in phase 84. The value is the
        // same each time, so it does not matter which entry is found.
        std::vector<std::pair<std::string_view, bool>> names;
        for (const auto& [parent, rules] : parents) {
            for (const std::string_view child : rules.leftOut) {
                names.emplace_back(child, true);
            }
        }
        return gaeb::NameTable<bool>(names);
    }

    // Looks at the parent as it is at this moment, so children that were removed before no longer
    // count.
    static bool Refuses(const Row& row, GaebNode parent) {
        switch (row.effect) {
            case Effect::Forbidden: return true;
            case Effect::OnlyWith: return !parent.Child(row.argument);
            case Effect::NeverWith: return static_cast<bool>(parent.Child(row.argument));
            case Effect::Demanded: break;
        }
        return false;
    }

    // Removals take effect at once and can lead to others. In phase 83 an `Item` with `QtyTBD`,
    // `Qty` and `QtySplit`, in that order, loses `Qty` because of the first, and then `QtySplit`
    // because `Qty` is gone.
    void ApplyToChildren(GaebNode parent, const ParentRules& rules, bool demanding) const {
        for (GaebNode next = parent.FirstChild(); next;) {
            const GaebNode child = std::exchange(next, next.NextSibling());
            const ChildRule* rule = rules.refusing.Find(child.Name());
            if (rule && std::ranges::any_of(rule->rows, [&](const Row* row) { return Refuses(*row, parent); })) {
                // Each kind of loss is reported once, so its words are looked for only until it is known.
                if (rule->loss && !m_losses.Has(*rule->loss) && HasWords(child)) {
                    m_losses.Add(*rule->loss);
                }
                child.Remove();
            }
        }
        // Done after the removals, so that a demand is checked against the children that remain. A
        // row without an argument adds an empty element.
        if (demanding) {
            for (const auto& [child, text] : rules.demanded) {
                if (!parent.Child(child)) {
                    parent.AddText(child, text);
                }
            }
        }
    }

    bool m_isBid;
    Losses& m_losses;
    Parents m_parents;  // the names point into these
    gaeb::NameTable<Named> m_names;
    gaeb::NameTable<bool> m_leftOut;
};

// Any name but `BoQInfo` is judged by the list for groups. In phase 86 a `BoQCtgy` demands totals
// while `BoQInfo` does not; in 89 both do.
bool DemandsTotals(const ExportContext& context, std::string_view element) {
    return context.FollowsSchema() &&
           Lists(element == "BoQInfo" ? kPhasesWithLvTotals : kPhasesWithGroupTotals, context.PhaseText());
}

// The rules keep a reference to the losses of the context, so the context must outlive this
// object. Where the schema is not followed the pointer stays null, and each method below tests it.
PhaseRuleApplier::PhaseRuleApplier(ExportContext& context)
    : m_rules(context.FollowsSchema() ? std::make_unique<PhaseRules>(context.PhaseText(), context.losses) : nullptr) {}

// Defaulted here because the unique_ptr needs the complete PhaseRules to delete it.
PhaseRuleApplier::~PhaseRuleApplier() = default;

void PhaseRuleApplier::Apply(GaebNode element) const {
    if (m_rules) {
        m_rules->Apply(element);
    }
}

bool PhaseRuleApplier::LeavesOut(GaebNode parent, std::string_view child) const {
    return m_rules && m_rules->LeavesOut(parent, child);
}

bool PhaseRuleApplier::MayLeaveOut(std::string_view child) const {
    return m_rules && m_rules->MayLeaveOut(child);
}

// Treats the element as a child of its parent, down to the last level. A `Description` may be gone
// afterwards, so the caller must not count on it.
void PhaseRuleApplier::Writing(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyBelow(element);
    }
}

// Refuses and demands among the children present so far, without going further down.
void PhaseRuleApplier::Starting(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyToOwnChildren(element, true);
    }
}

// Refuses once more, for children that have come since the start, but adds nothing that is missing
// by now.
void PhaseRuleApplier::Ending(GaebNode element) {
    if (m_rules) {
        m_rules->ApplyToOwnChildren(element, false);
    }
}

}  // namespace gaebxml
