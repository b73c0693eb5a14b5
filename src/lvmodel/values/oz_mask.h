// The scheme of the ordinal numbers (OZ) of an LV.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/chain.h"

class GaebNode;

// One level of an OZ mask.
struct LvOzLevel {
    chain name;  // "Position", "Index", "Los", a label of the source or empty
    int width = 0;
    bool numeric = true;
    bool leftAligned = false;  // never for a numeric level

    bool operator==(const LvOzLevel&) const = default;
};

// One entry of the breakdown by which GAEB 2000 and GAEB DA XML files declare their mask.
struct LvOzBreakdownEntry {
    enum class Type { Group, Lot, Position, Index };

    Type type = Type::Group;
    chain label;  // names a group level
    int width = 0;
    bool numeric = true;
    bool leftAligned = false;
};

// Group levels, then the position level, then optionally an index level. Levels are numbered from 1.
class LvOzMask {
public:
    static constexpr int kMaxLevels = 10;
    static constexpr std::string_view kLotName = "Los";

    // Parses a text such as "1122PPPPI". A run of one character is a level: group level k is its digit (numeric),
    // the k-th small letter (left-aligned) or capital (right-aligned); the position level is P, Q or R and the index
    // level H, I or J, in the same order of styles. An invalid text gives the empty mask.
    [[nodiscard]] static LvOzMask FromMaskText(std::string_view text);
    // Entries of width 0 are no levels. Levels out of order, more than 7 levels or a position beyond level 6 give
    // the empty mask; a breakdown without a position level keeps its groups.
    [[nodiscard]] static LvOzMask FromBreakdown(std::span<const LvOzBreakdownEntry> entries);
    // The same from a breakdown element of a GAEB DA XML file and the siblings of its name that follow it.
    [[nodiscard]] static LvOzMask FromGaebXml(GaebNode firstBreakdown);
    void Reset() { *this = {}; }

    // The text that FromMaskText reads; empty without a position level.
    chain ToMaskText() const;
    // The GAEB 90 style of it: digits, P and I only.
    chain ToSimpleMaskText() const;

    bool IsEmpty() const { return m_levelCount == 0; }
    int GetLevelCount() const { return m_levelCount; }
    // 0 when the mask has none.
    int GetPositionLevel() const { return m_positionLevel; }
    int GetGroupLevelCount() const { return m_positionLevel > 0 ? m_positionLevel - 1 : 0; }
    bool HasIndexLevel() const { return m_positionLevel > 0 && m_positionLevel < m_levelCount; }
    // The first level numbers the Lose (lots) of the LV.
    bool HasLotLevel() const { return GetGroupLevelCount() > 0 && GetLevelName(1) == kLotName; }

    // A level that does not exist reads as unnamed, 0 wide, numeric and right-aligned, and cannot be set.
    const LvOzLevel& GetLevel(int level) const;
    const chain& GetLevelName(int level) const { return GetLevel(level).name; }
    int GetLevelWidth(int level) const { return GetLevel(level).width; }
    bool IsNumeric(int level) const { return GetLevel(level).numeric; }
    bool IsRightAligned(int level) const { return !GetLevel(level).leftAligned; }
    void SetLevelName(int level, std::string_view name);
    void SetLevelWidth(int level, int width);
    // A level that was numeric until now becomes left-aligned.
    void MarkAlphanumeric(int level);

    // Inserts a group level before `level`, which is a group level or the position level. False when it is neither
    // or the mask is full.
    bool InsertLevel(int level, int width, std::string_view name, bool numeric, bool rightAligned);

    bool operator==(const LvOzMask&) const = default;

private:
    enum class Role { Group, Position, Index };

    bool HasLevel(int level) const { return level >= 1 && level <= m_levelCount; }
    bool AppendLevel(Role role, LvOzLevel level);

    std::array<LvOzLevel, kMaxLevels> m_levels;
    int m_levelCount = 0;
    int m_positionLevel = 0;
};
