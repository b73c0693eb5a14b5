#pragma once

#include <string_view>

#include "base/chain.h"

class LvOzMask;

// The ordinal number (Ordnungszahl, OZ) of a group or position, such as 01.02.0030.A. Levels are numbered from 1.
struct LvOzValue {
    enum class Kind : unsigned char { Group = 0, Position = 1, BelowPosition = 2 };

    chain formatted;  // the levels, each padded to its width, joined by "."; a blank group level is underscores
    chain raw;        // as the source wrote it (Fremd-Ordnungszahl), if the reader keeps that
    int levels = 0;
    Kind kind = Kind::Group;
    bool error = false;  // the text did not fit the mask

    // Splits the text at its dots or, when it has none, by the widths of the mask.
    [[nodiscard]] static LvOzValue FromTextAndMask(std::string_view text, const LvOzMask& mask);
    // Takes a dotted text as it is, without padding.
    [[nodiscard]] static LvOzValue FromText(std::string_view text, Kind kind, bool trim);

    void SetRawText(std::string_view text) { raw = chain(text); }
    void Clear() { *this = {}; }
    bool IsEmpty() const { return formatted.IsEmpty(); }
    // The level that numbers the group or position; an index lies below it.
    int LevelsWithoutIndex() const { return kind == Kind::BelowPosition ? levels - 1 : levels; }

    // 0 when equal, else -k or +k as this OZ sorts before or after the other, k being the first level that differs.
    int Compare(const LvOzValue& other) const;

    // Empty for a level that is not there.
    chain GetLevelText(int level, bool trim = false) const;
    // Replaces a level by a text of the same length; false, with nothing changed, for any other.
    bool SetLevelText(int level, std::string_view text);
    // The levels without their dots. A level of underscores becomes blanks unless they are kept.
    chain GetCompactText(bool keepUnderscores = false) const;
    // The levels that are there, joined by "."; a blank group level, which a file writes as blanks, is left out.
    // For messages.
    chain GetShownText() const;
    // This OZ cut to its first `count` levels.
    LvOzValue GetParent(int count) const;
};
