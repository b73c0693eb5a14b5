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

// The number of a group level; none where the level is left out.
struct GroupNumber {
    GaebNode group;
    std::optional<chain> part;
};

// The numbers of an element and of the groups around it, the outermost first, each read once from the file.
struct Numbers {
    std::vector<GroupNumber> groups;
    bool isGroup = false;
    chain item;   // of a position
    chain index;  // of a position; a blank index is none
};

// Positions follow each other in the same groups, whose numbers are read once for all of them.
class NumberReader {
public:
    // None when the element does not stand in the groups of an LV.
    const Numbers* Read(GaebNode element) {
        const bool isGroup = element.Is("BoQCtgy");
        const GaebNode owner = isGroup ? element : OwnerOf(element.Parent());
        if (!owner || owner != m_owner) {
            m_owner = owner;
            m_inLv = TakeGroupsOf(owner);
        }
        if (!m_inLv) {
            return nullptr;
        }
        m_numbers.isGroup = isGroup;
        m_numbers.item.Str().clear();
        m_numbers.index.Str().clear();
        if (!isGroup) {
            AppendAttribute(m_numbers.item.Str(), element, "RNoPart");
            AppendAttribute(m_numbers.index.Str(), element, "RNoIndex", true);
        }
        return &m_numbers;
    }

private:
    // The owner is the group itself for a group, and the group whose body holds a position's list for a position.
    bool TakeGroupsOf(GaebNode owner) {
        std::vector<GaebNode> groups;
        for (; owner.Is("BoQCtgy"); owner = OwnerOf(owner)) {
            groups.push_back(owner);
        }
        if (!owner.Is("BoQ")) {
            return false;
        }
        std::ranges::reverse(groups);
        TakeGroups(groups);
        return true;
    }

    void TakeGroups(const std::vector<GaebNode>& groups) {
        std::vector<GroupNumber>& known = m_numbers.groups;
        std::size_t same = 0;
        while (same < known.size() && same < groups.size() && known[same].group == groups[same]) {
            ++same;
        }
        known.resize(same);
        for (std::size_t level = same; level < groups.size(); ++level) {
            const GaebNode group = groups[level];
            known.push_back({group, group.Child(GaebXmlWord::kOmittedLevelMark)
                                        ? std::nullopt
                                        : std::optional(group.Attribute("RNoPart"))});
        }
    }

    Numbers m_numbers;
    GaebNode m_owner;  // of the last element read
    bool m_inLv = false;
};

chain TextOf(const Numbers& numbers) {
    chain text;
    for (const GroupNumber& group : numbers.groups) {
        text += group.part.value_or("_") + ".";
    }
    if (numbers.isGroup) {
        return text.Left(text.GetLength() - 1);
    }
    text += numbers.item;
    if (!numbers.index.IsEmpty()) {
        text += "." + numbers.index;
    }
    return text;
}

bool Fits(const LvOzMask& mask, int level, std::string_view part) {
    return static_cast<int>(part.size()) <= mask.GetLevelWidth(level);
}

// Whether the scheme holds the element with the groups around it.
bool Holds(const LvOzMask& mask, const Numbers& numbers) {
    if (mask.GetPositionLevel() == 0 || static_cast<int>(numbers.groups.size()) > mask.GetGroupLevelCount()) {
        return false;
    }
    for (std::size_t level = 0; level < numbers.groups.size(); ++level) {
        const std::optional<chain>& part = numbers.groups[level].part;
        if (part && !Fits(mask, static_cast<int>(level) + 1, *part)) {
            return false;
        }
    }
    if (numbers.isGroup) {
        return true;
    }
    return Fits(mask, mask.GetPositionLevel(), numbers.item) &&
           (numbers.index.IsEmpty() ||
            (mask.HasIndexLevel() && Fits(mask, mask.GetPositionLevel() + 1, numbers.index)));
}

void Take(ContentUse& use, const Numbers& numbers) {
    if (use.groups.size() < numbers.groups.size()) {
        use.groups.resize(numbers.groups.size());
    }
    for (std::size_t level = 0; level < numbers.groups.size(); ++level) {
        if (const std::optional<chain>& part = numbers.groups[level].part) {
            use.groups[level].Take(part->Str());
        }
    }
    if (!numbers.isGroup) {
        use.item.Take(numbers.item.Str());
        use.index.Take(numbers.index.Str());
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

FittedBreakdown FitBreakdown(const ElementList& numbered, const LvOzMask& declared) {
    FittedBreakdown fitted{.mask = declared};
    ContentUse use;
    NumberReader reader;
    for (const GaebNode element : numbered) {
        const Numbers* numbers = reader.Read(element);
        if (!numbers) {
            continue;
        }
        Take(use, *numbers);
        if (fitted.firstMisfit.IsEmpty() && !Holds(declared, *numbers)) {
            fitted.firstMisfit = TextOf(*numbers);
        }
    }
    if (!fitted.firstMisfit.IsEmpty() || declared.IsEmpty()) {
        fitted.mask = MaskOf(use, declared);
    }
    return fitted;
}

}  // namespace gaebxml
