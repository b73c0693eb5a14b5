#include "exportdriver/gaebxml/body/levels.h"

#include <algorithm>

#include "base/gaeb90/partner_oz.h"
#include "base/texts/texts.h"
#include "exportdriver/gaebxml/schema/phase_rules.h"
#include "exportdriver/gaebxml/shared_elements.h"
#include "exportdriver/gaebxml/xml_texts.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace gaebxml {
namespace {

bool IsCarriedOut(const LvAusfArt& kind) {
    return kind.kind != LvAusfArt::Kind::Alternative && kind.kind != LvAusfArt::Kind::BaseDeferred;
}

double AmountOf(const CVunLvPosition& position) {
    const bool counts = IsCarriedOut(position.ausfArt) && !position.bedarfArt.IsOhneGB() && !position.notApplicable;
    return counts ? RoundAmount(position.total.GetValue()) : 0;
}

double FinalAmountOf(const LvSums& sums, double computed) {
    for (const LvNumber amount : {sums.summe_pauschal, sums.summe_nach_nachlass, sums.summe}) {
        if (amount.IsSet()) {
            return amount.GetValue();
        }
    }
    return computed;
}

// Zeros are how GAEB numbers a level that is not used, unless a real group has that number.
chain PlaceholderPart(bool hasZeroGroup, int width) {
    return chain(hasZeroGroup ? '_' : '0', std::max(width, 1));
}

void MoveNotesIntoList(GaebNode body, GaebNode items) {
    const GaebNode firstItem = items.FirstChild();
    while (body.FirstChild() != items) {
        body.FirstChild().MoveBefore(firstItem);
    }
    while (const GaebNode later = items.NextSibling()) {
        later.MoveInto(items);
    }
}

}  // namespace

Levels::Levels(ExportContext& context, GaebNode boq) : m_context(context) {
    Level& outermost = m_levels.emplace_back();
    outermost.group = boq;
    outermost.sums = context.header.sums;
}

// Inside another group than its own it would take that group's number. Only an omitted level may be missing. A mask
// without group levels has no place for a group.
GaebNode Levels::AddGroupElement(const CVunLvGruppe& group) {
    const int level = group.oz.levels;
    if (level < 1 || HasOnlyList()) {
        return {};
    }
    const int matching = MatchingLevels(group.oz, level - 1);
    for (int missing = matching + 1; missing < level; ++missing) {
        if (!IsOmittedOzPart(group.oz.GetLevelText(missing, true))) {
            return {};
        }
    }
    CloseGroupsBelow(matching);
    while (OpenCount() < level - 1) {
        OpenGroup(group.oz.GetLevelText(OpenCount() + 1, true), {});
    }
    const GaebNode element = OpenGroup(group.oz.GetLevelText(level, true), group.id);
    m_levels.back().sums = group.sums;
    m_levels.back().counts = IsCarriedOut(group.ausfArt) && !group.notApplicable;
    m_levels.back().oz = group.oz.GetShownText();
    m_levels.back().number = ++m_groups;
    m_depth = level;
    return element;
}

std::pair<std::size_t, chain> Levels::TextHolder(int level) const {
    for (int index = std::min(level, OpenCount() + 1) - 1; index >= 1; --index) {
        if (!m_levels[index].oz.IsEmpty()) {
            return {m_levels[index].number, m_levels[index].oz};
        }
    }
    return {0, chain("LV")};
}

bool Levels::SkipOmittedGroup(const CVunLvGruppe& group) {
    const bool isKeptForPartner = m_context.IsQvo() && !group.id.IsEmpty();
    if (!m_context.link.omittedLevelsAllowed || isKeptForPartner || group.oz.levels < 1 ||
        !IsOmittedOzPart(group.oz.GetLevelText(group.oz.levels, true))) {
        return false;
    }
    CloseGroupsBelow(group.oz.levels - 1);
    m_depth = OpenCount();
    return true;
}

GaebNode Levels::AddItemElement(std::string_view name, const CVunLvPosition& position) {
    const LvOzValue& oz = position.oz;
    const int partLevel = oz.LevelsWithoutIndex();
    if (partLevel < 1 || partLevel > std::max(m_context.mask.GetPositionLevel(), OpenCount() + 1)) {
        return {};
    }
    m_depth = OpenGroupsOf(oz, partLevel - 1);
    Level& level = m_levels[m_depth];
    level.itemSum += m_context.link.withPrices ? AmountOf(position) : 0;

    const GaebNode item = ItemsOf(level).AddChild(name);
    m_context.ids.Identify(item, position.id);
    item.SetAttribute("RNoPart", GetOzPartText(oz.GetLevelText(partLevel, true), partLevel));
    if (const chain index = oz.GetLevelText(partLevel + 1, true); !index.IsEmpty()) {
        item.SetAttribute("RNoIndex", index);
    }
    return item;
}

GaebNode Levels::AddTextElement(std::string_view name, int& level, std::string_view id) {
    level = level == 0 ? m_depth + 1 : level;
    const bool isAmongItems = level == m_context.mask.GetPositionLevel();
    level = isAmongItems ? std::min(level, m_depth + 1) : level;
    if (level < 1 || level > OpenCount() + 1) {
        return {};
    }
    Level& target = m_levels[level - 1];
    const bool followsItems = target.items && !target.items.NextSibling();
    const GaebNode element = (isAmongItems || followsItems ? ItemsOf(target) : BodyOf(target)).AddChild(name);
    m_context.ids.Identify(element, id);
    return element;
}

double Levels::Finish() {
    CloseGroupsBelow(0);
    const double sum = Close(m_levels.front(), 0);
    if (m_zeroGroups > 0) {
        m_context.driver.AddNote(
            VunResChainArgGet(GaebXmlExportMsg::PlaceholderGroups, m_firstZeroGroup, m_zeroGroups));
    }
    return sum;
}

GaebNode Levels::BodyOf(Level& level) {
    if (!level.body) {
        level.body = level.group.AddChild("BoQBody");
    }
    return level.body;
}

GaebNode Levels::ItemsOf(Level& level) {
    if (!level.items) {
        level.items = BodyOf(level).AddChild("Itemlist");
    }
    return level.items;
}

chain Levels::GetOzPartText(std::string_view part, int level) {
    if (!std::ranges::all_of(part, IsDigit)) {
        m_context.mask.MarkAlphanumeric(level);
    }
    return m_context.dialect == Dialect::Standard ? chain(part) : VunLvGaebExpEncodeOz(part);
}

GaebNode Levels::MakeGroup(Level& parent, int level, std::string_view part, std::string_view id) {
    const GaebNode group = BodyOf(parent).AddChild("BoQCtgy");
    parent.hasGroups = true;
    m_context.ids.Identify(group, id);
    const chain number = GetOzPartText(part, level);
    group.SetAttribute("RNoPart", number);
    parent.hasZeroGroup = parent.hasZeroGroup || IsSameOzPart(number, "0");
    return group;
}

GaebNode Levels::OpenGroup(std::string_view part, std::string_view id) {
    const GaebNode group = MakeGroup(m_levels.back(), OpenCount() + 1, part, id);
    Level& opened = m_levels.emplace_back();
    opened.group = group;
    opened.part = part;
    return group;
}

// How many of the open groups, up to `depth`, are those of the OZ.
int Levels::MatchingLevels(const LvOzValue& oz, int depth) const {
    int matching = 0;
    while (matching < std::min(depth, OpenCount()) &&
           IsSameOzPart(m_levels[matching + 1].part, oz.GetLevelText(matching + 1, true))) {
        ++matching;
    }
    return matching;
}

// The depth of the position's own deepest group. One that the LV has no record of is opened, since the position would
// get another OZ inside any other group.
int Levels::OpenGroupsOf(const LvOzValue& oz, int depth) {
    const int matching = MatchingLevels(oz, depth);
    while (depth > matching && IsOmittedOzPart(oz.GetLevelText(depth, true))) {
        --depth;
    }
    if (matching < depth) {
        CloseGroupsBelow(matching);
        while (OpenCount() < depth) {
            OpenGroup(oz.GetLevelText(OpenCount() + 1, true), {});
        }
    }
    return depth;
}

// A group is finished when it is closed, unless a level that is still open has a list of items: the list may yet
// become a group that stands before it, and a note that follows the list goes into it only while the list is last.
void Levels::CloseGroupsBelow(int depth) {
    while (OpenCount() > depth) {
        const double amount = Close(m_levels.back(), OpenCount());
        const bool counts = m_levels.back().counts;
        const GaebNode group = m_levels.back().group;
        m_levels.pop_back();
        m_levels.back().groupSum += counts ? amount : 0;
        if (std::ranges::none_of(m_levels, [](const Level& open) { return static_cast<bool>(open.items); })) {
            m_finished = group;
        }
    }
}

double Levels::Close(Level& level, int depth) {
    if (level.items && m_context.FollowsSchema()) {
        SeparateItemsFromGroups(level, depth);
    }
    const double computed = level.groupSum + level.itemSum;
    if (m_context.kind != LvDocumentKind::QtyDeterm) {
        WriteLevelTotals(depth == 0 ? level.group.Child("BoQInfo") : level.group, level.sums, computed, depth);
    }
    return m_context.link.withPrices ? FinalAmountOf(level.sums, computed) : 0;
}

// The schema lets a body hold either one list, or groups and notes.
void Levels::SeparateItemsFromGroups(Level& level, int depth) {
    if (!level.hasGroups) {
        MoveNotesIntoList(level.body, level.items);
    } else if (!level.items.Child("Item") && !level.items.Child("MarkupItem")) {
        while (const GaebNode note = level.items.FirstChild()) {
            note.MoveBefore(level.items);
        }
        level.items.Remove();
    } else {
        const chain part = PlaceholderPart(level.hasZeroGroup, m_context.mask.GetLevelWidth(depth + 1));
        const GaebNode group = MakeGroup(level, depth + 1, part, {});
        group.MoveBefore(level.items);
        level.items.MoveInto(group.AddChild("BoQBody"));
        WriteLevelTotals(group, {}, level.itemSum, depth + 1);
        if (!IsOmittedOzPart(part)) {
            RecordZeros(group, part, depth);
        }
    }
}

// Other programs show the zeros in the OZ, so the user is told. Our own reader knows them by the mark.
void Levels::RecordZeros(GaebNode group, std::string_view part, int depth) {
    group.AddChild(GaebXmlWord::kOmittedLevelMark).HideFromSchema();
    if (m_zeroGroups++ == 0) {
        for (int level = 1; level <= depth; ++level) {
            m_firstZeroGroup << m_levels[level].part << '.';
        }
        m_firstZeroGroup << part;
    }
}

void Levels::WriteLevelTotals(GaebNode parent, LvSums sums, double computed, int depth) const {
    // An LV with prices has the total of its positions where the text gives none, beside the VAT that it gives.
    if (m_context.link.withPrices && sums.summe.IsNull() && depth == 0) {
        sums.summe = computed;
    }
    if (!m_context.link.withPrices || sums.summe.IsNull()) {
        if (!DemandsTotals(m_context, parent.Name())) {
            return;
        }
        sums = {};
        sums.summe = computed;
    }
    const bool withVat = depth == 0 || m_context.mask.GetLevelName(depth) == kLotLabel;
    WriteTotals(m_context, parent, sums, withVat ? TotalsExtent::WithVat : TotalsExtent::Net);
}

}  // namespace gaebxml
