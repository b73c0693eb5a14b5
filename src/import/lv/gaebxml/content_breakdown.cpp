#include "import/lv/gaebxml/content_breakdown.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "import/lv/gaebxml/element_walker.h"
#include "lvmodel/gaeb_xml_words.h"
#include "platform/os/trim.h"

namespace gaebxml {
namespace {

// Widest number and whether all numbers were digits, of one level.
struct LevelUse {
    int width = 0;
    bool numeric = true;

    void Take(std::string_view part) {
        width = std::max(width, static_cast<int>(part.size()));
        numeric = numeric && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    }
};

struct ContentUse {
    std::vector<LevelUse> groups;
    LevelUse item;
    LevelUse index;
};

// The group or LV in whose body the element stands.
GaebNode OwnerOf(GaebNode element) {
    const GaebNode body = element.Parent();
    return body.Is("BoQBody") ? body.Parent() : GaebNode();
}

// The groups around an element, the outermost first; none when it does not stand in the groups of an LV.
std::optional<std::vector<GaebNode>> GroupsAround(GaebNode element) {
    std::vector<GaebNode> groups;
    GaebNode owner = element.Is("BoQCtgy") ? element : OwnerOf(element.Parent());
    for (; owner.Is("BoQCtgy"); owner = OwnerOf(owner)) {
        groups.insert(groups.begin(), owner);
    }
    return owner.Is("BoQ") ? std::optional(std::move(groups)) : std::nullopt;
}

// A blank index is none.
chain IndexOf(GaebNode item) {
    return chain(Trimmed(item.Attribute("RNoIndex")));
}

bool IsOmitted(GaebNode group) {
    return static_cast<bool>(group.Child(GaebXmlWord::kOmittedLevelMark));
}

chain TextOf(const std::vector<GaebNode>& groups, GaebNode element) {
    chain text;
    for (const GaebNode group : groups) {
        text += (IsOmitted(group) ? chain("_") : group.Attribute("RNoPart")) + ".";
    }
    if (element.Is("BoQCtgy")) {
        return text.Left(text.GetLength() - 1);
    }
    text += element.Attribute("RNoPart");
    if (const chain index = IndexOf(element); !index.IsEmpty()) {
        text += "." + index;
    }
    return text;
}

bool Fits(const LvOzMask& mask, int level, std::string_view part) {
    return static_cast<int>(part.size()) <= mask.GetLevelWidth(level);
}

// Whether the scheme holds the element with the groups around it.
bool Holds(const LvOzMask& mask, const std::vector<GaebNode>& groups, GaebNode element) {
    if (mask.GetPositionLevel() == 0 || static_cast<int>(groups.size()) > mask.GetGroupLevelCount()) {
        return false;
    }
    for (std::size_t level = 0; level < groups.size(); ++level) {
        if (!IsOmitted(groups[level]) && !Fits(mask, static_cast<int>(level) + 1, groups[level].Attribute("RNoPart"))) {
            return false;
        }
    }
    if (element.Is("BoQCtgy")) {
        return true;
    }
    const chain index = IndexOf(element);
    return Fits(mask, mask.GetPositionLevel(), element.Attribute("RNoPart")) &&
           (index.IsEmpty() || (mask.HasIndexLevel() && Fits(mask, mask.GetPositionLevel() + 1, index)));
}

void Take(ContentUse& use, const std::vector<GaebNode>& groups, GaebNode element) {
    if (use.groups.size() < groups.size()) {
        use.groups.resize(groups.size());
    }
    for (std::size_t level = 0; level < groups.size(); ++level) {
        if (!IsOmitted(groups[level])) {
            use.groups[level].Take(groups[level].Attribute("RNoPart").Str());
        }
    }
    if (!element.Is("BoQCtgy")) {
        use.item.Take(element.Attribute("RNoPart").Str());
        use.index.Take(IndexOf(element).Str());
    }
}

LvOzBreakdownEntry Entry(LvOzBreakdownEntry::Type type, const LvOzMask& declared, int declaredLevel,
                         const LevelUse& use) {
    const bool isDeclared = declaredLevel >= 1 && declaredLevel <= declared.GetLevelCount();
    const bool numeric = use.numeric && (!isDeclared || declared.IsNumeric(declaredLevel));
    if (isDeclared && declared.GetLevelName(declaredLevel) == "Los") {
        type = LvOzBreakdownEntry::Type::Lot;
    }
    return {
        .type = type,
        .label = isDeclared && type == LvOzBreakdownEntry::Type::Group ? declared.GetLevelName(declaredLevel) : chain(),
        .width = std::max(use.width, isDeclared ? declared.GetLevelWidth(declaredLevel) : 0),
        .numeric = numeric,
        .leftAligned = !numeric && (!isDeclared || !declared.IsRightAligned(declaredLevel))};
}

LvOzMask MaskOf(const ContentUse& use, const LvOzMask& declared) {
    using enum LvOzBreakdownEntry::Type;
    std::vector<LvOzBreakdownEntry> entries;
    const int declaredGroups = declared.GetGroupLevelCount();
    const int groups = std::max(static_cast<int>(use.groups.size()), declaredGroups);
    for (int level = 1; level <= groups; ++level) {
        const LevelUse used = level <= static_cast<int>(use.groups.size()) ? use.groups[level - 1] : LevelUse();
        entries.push_back(Entry(Group, declared, level <= declaredGroups ? level : 0, used));
    }
    const int position = declared.GetPositionLevel();
    entries.push_back(Entry(Position, declared, position, use.item));
    if (use.index.width > 0 || declared.HasIndexLevel()) {
        entries.push_back(Entry(Index, declared, declared.HasIndexLevel() ? position + 1 : 0, use.index));
    }
    return LvOzMask::FromBreakdown(entries);
}

}  // namespace

FittedBreakdown FitBreakdown(GaebNode boq, const LvOzMask& declared) {
    FittedBreakdown fitted{.mask = declared};
    ContentUse use;
    for (CVunLvGAEBDAXMLIterObj walker(boq); walker.Next();) {
        const GaebNode element = walker.Element();
        if (!HasOz(element)) {
            continue;
        }
        const std::optional<std::vector<GaebNode>> groups = GroupsAround(element);
        if (!groups) {
            continue;
        }
        Take(use, *groups, element);
        if (fitted.firstMisfit.IsEmpty() && !Holds(declared, *groups, element)) {
            fitted.firstMisfit = TextOf(*groups, element);
        }
    }
    if (!fitted.firstMisfit.IsEmpty() || declared.IsEmpty()) {
        fitted.mask = MaskOf(use, declared);
    }
    return fitted;
}

}  // namespace gaebxml
