/*
 * Builds the level scheme of ordinal numbers from a mask text or a breakdown, writes it back as
 * text and edits single levels. Both builders pass their levels through AppendLevel, which keeps
 * the order of groups, position and index, and both give up the whole mask at the first level that
 * does not fit. Level numbers count from 1 while the array starts at 0, hence the "level - 1"
 * throughout. A position level of 0 means that there is none.
 */
#include "lvmodel/values/oz_mask.h"

#include <algorithm>

#include "base/strings.h"

namespace {

constexpr std::string_view kPositionName = "Position";
constexpr std::string_view kIndexName = "Index";

// The three characters that a level can have in a mask text.
struct LevelLetters {
    char numeric;
    char leftAligned;
    char rightAligned;

    bool Contains(char c) const { return c == numeric || c == leftAligned || c == rightAligned; }

    char Of(const LvOzLevel& level) const {
        if (level.numeric) {
            return numeric;
        }
        return level.leftAligned ? leftAligned : rightAligned;
    }

    // Both flags stay false for the right-aligned letter, so right alignment is what remains when
    // neither is set.
    LvOzLevel Level(char c, int width, std::string_view name) const {
        return {.name = name, .width = width, .numeric = c == numeric, .leftAligned = c == leftAligned};
    }
};

constexpr LevelLetters kPositionLetters{'P', 'Q', 'R'};
constexpr LevelLetters kIndexLetters{'H', 'I', 'J'};

LevelLetters GroupLetters(int level) {
    // Level 2 gives '2', 'b' and 'B'.
    return {static_cast<char>('0' + level), static_cast<char>('a' + level - 1), static_cast<char>('A' + level - 1)};
}

}  // namespace

bool LvOzMask::AppendLevel(Role role, LvOzLevel level) {
    const bool afterPosition = m_positionLevel != 0;
    // Before the position level, groups and the position itself are accepted; after it, nothing
    // but an index.
    if (m_levelCount == kMaxLevels || afterPosition != (role == Role::Index)) {
        return false;
    }
    m_levels[m_levelCount++] = std::move(level);
    if (role == Role::Position) {
        // The count has already grown, so it is the number of the level just stored.
        m_positionLevel = m_levelCount;
    }
    return true;
}

LvOzMask LvOzMask::FromMaskText(std::string_view text) {
    LvOzMask mask;
    // GAEB 90 fills the unused places of its mask with zeros.
    text = Trimmed(WithoutTrailing(text, "0"));
    while (!text.empty()) {
        const char c = text.front();
        // The run reaches up to the first different character. In the last run there is none, and
        // the minimum turns npos into the remaining length.
        const int width = static_cast<int>(std::min(text.find_first_not_of(c), text.size()));
        text.remove_prefix(width);

        bool fits = false;
        if (kPositionLetters.Contains(c)) {
            fits = mask.AppendLevel(Role::Position, kPositionLetters.Level(c, width, kPositionName));
        } else if (kIndexLetters.Contains(c)) {
            // The letters of a group depend on how many levels were read before, so groups must
            // come without a gap: in "1133PPPP" the 3 is not a letter of level 2, and the text is
            // invalid.
            fits = mask.AppendLevel(Role::Index, kIndexLetters.Level(c, width, kIndexName));
        } else if (const LevelLetters letters = GroupLetters(mask.m_levelCount + 1); letters.Contains(c)) {
            fits = mask.AppendLevel(Role::Group, letters.Level(c, width, {}));
        }
        if (!fits) {
            return {};
        }
    }
    // Unlike a breakdown, a mask text without a position level is invalid.
    return mask.m_positionLevel != 0 ? mask : LvOzMask();
}

LvOzMask LvOzMask::FromBreakdown(std::span<const LvOzBreakdownEntry> entries) {
    constexpr int kMaxBreakdownLevels = 7;
    constexpr int kLastPositionLevel = 6;
    // A whole GAEB OZ has 14 places. Every OZ is padded to the widths, so a file must not be able to name any.
    constexpr int kMaxWidth = 255;

    LvOzMask mask;
    for (const LvOzBreakdownEntry& entry : entries) {
        if (entry.width == 0) {
            continue;
        }
        Role role = Role::Group;
        // Numeric wins over left-aligned, which keeps the rule of LvOzLevel that a numeric level
        // is never left-aligned.
        LvOzLevel level{entry.label, entry.width, entry.numeric, entry.leftAligned && !entry.numeric};
        switch (entry.type) {
            case LvOzBreakdownEntry::Type::Group: break;
            case LvOzBreakdownEntry::Type::Lot: level.name = kLotName; break;
            case LvOzBreakdownEntry::Type::Position:
                // Clearing the number makes AppendLevel accept another position level. The earlier
                // one stays in the mask and, standing before the new one, counts as a group level.
                mask.m_positionLevel = 0;  // of several, the last one holds
                role = Role::Position;
                level.name = kPositionName;
                break;
            case LvOzBreakdownEntry::Type::Index:
                role = Role::Index;
                level.name = kIndexName;
                break;
        }
        // The width is tested before the level is moved into the mask. Widths of 0 were skipped
        // above and do not get here.
        if (entry.width < 0 || entry.width > kMaxWidth || !mask.AppendLevel(role, std::move(level))) {
            return {};
        }
    }
    // AppendLevel allows up to 10 levels, so the tighter limits of a breakdown are checked at the
    // end.
    return mask.m_levelCount <= kMaxBreakdownLevels && mask.m_positionLevel <= kLastPositionLevel ? mask : LvOzMask();
}

chain LvOzMask::ToMaskText() const {
    chain text;
    if (m_positionLevel == 0) {
        return text;
    }
    const auto append = [&](int level, LevelLetters letters) {
        text += chain(letters.Of(GetLevel(level)), GetLevelWidth(level));
    };
    for (int level = 1; level < m_positionLevel; ++level) {
        append(level, GroupLetters(level));
    }
    append(m_positionLevel, kPositionLetters);
    // No test for an index level is needed: an absent level is 0 wide and adds no characters.
    append(m_positionLevel + 1, kIndexLetters);
    return text;
}

chain LvOzMask::ToSimpleMaskText() const {
    chain text;
    if (m_positionLevel == 0) {
        return text;
    }
    for (int level = 1; level < m_positionLevel; ++level) {
        // The style is lost here: "aaBBBQQQQ" becomes "11222PPPP", which FromMaskText would read
        // as numeric levels.
        text += chain(GroupLetters(level).numeric, GetLevelWidth(level));
    }
    text += chain('P', GetLevelWidth(m_positionLevel));
    if (HasIndexLevel()) {
        text += chain('I', GetLevelWidth(m_levelCount));
    }
    return text;
}

const LvOzLevel& LvOzMask::GetLevel(int level) const {
    // Static, so that the reference returned for an absent level stays valid. A reference to an
    // existing level is tied to its place in the array and shows another level once InsertLevel
    // has shifted them.
    static const LvOzLevel kAbsent;
    return HasLevel(level) ? m_levels[level - 1] : kAbsent;
}

void LvOzMask::SetLevelName(int level, std::string_view name) {
    if (HasLevel(level)) {
        m_levels[level - 1].name = name;
    }
}

void LvOzMask::MarkAlphanumeric(int level) {
    // A level that is already alphanumeric is left alone, since it may be right-aligned on
    // purpose.
    if (HasLevel(level) && IsNumeric(level)) {
        m_levels[level - 1].numeric = false;
        m_levels[level - 1].leftAligned = true;
    }
}

void LvOzMask::SetLevelWidth(int level, int width) {
    // LvOzValue casts the width to an unsigned size when it pads, so a negative one would become
    // huge. It is ignored, and the old width stays.
    if (HasLevel(level) && width >= 0) {
        m_levels[level - 1].width = width;
    }
}

bool LvOzMask::InsertLevel(int level, int width, std::string_view name, bool numeric, bool rightAligned) {
    // Without a position level this refuses every level, as the limit is then 0.
    if (level < 1 || level > m_positionLevel || m_levelCount == kMaxLevels) {
        return false;
    }
    m_levels[m_levelCount] = {.name = name, .width = width, .numeric = numeric, .leftAligned = !rightAligned};
    // The new level was put into the free slot behind the last one; the rotation brings it to its
    // place and moves the later ones up by one. Inserting before level 2 of four levels turns 1 2
    // 3 4 new into 1 new 2 3 4. The position level always moves along, as the insertion is never
    // behind it.
    std::rotate(m_levels.begin() + level - 1, m_levels.begin() + m_levelCount, m_levels.begin() + m_levelCount + 1);
    ++m_levelCount;
    ++m_positionLevel;
    return true;
}
