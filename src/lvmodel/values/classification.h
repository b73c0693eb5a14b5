// The two classifications of a position: base or alternative, and normal or on demand.
#pragma once

#include "base/chain.h"

// Whether a group or position is the base execution or one of its alternatives (Ausführungsart).
struct LvAusfArt {
    enum class Kind : int {
        Normal = 0,
        Base = 1,
        Alternative = 2,
        BaseDeferred = 0x11,
        AlternativeAwarded = 0x22,
    };

    int group = 0;   // shared by a base execution and its alternatives
    int number = 0;  // of the alternative within the group; 0 for the base execution
    Kind kind = Kind::Normal;

    // Stores both numbers and derives the kind: normal, base or alternative.
    void Set(int groupNumber, int alternativeNumber);
    // Whether the two numbers fit the kind.
    bool IsValid() const;
    bool IsBase() const { return kind == Kind::Base || kind == Kind::BaseDeferred; }
    bool IsAlternative() const { return kind == Kind::Alternative || kind == Kind::AlternativeAwarded; }
    // "Alternativausführung", or with numbers "Alternativausführung 2.1".
    chain GetText(bool withNumbers = false) const;

    bool operator==(const LvAusfArt&) const = default;
};

// Whether a position is carried out only on demand (Bedarfsart), and whether its total (GB) counts.
struct LvBedarfArt {
    enum class Kind : int {
        Normal = 0,
        WithoutTotal = 1,
        WithTotal = 2,
        WithoutTotalAwarded = 0x21,
        WithTotalAwarded = 0x22,
    };

    Kind kind = Kind::Normal;

    bool IsOhneGB() const { return kind == Kind::WithoutTotal || kind == Kind::WithoutTotalAwarded; }
    bool IsMitGB() const { return kind == Kind::WithTotal || kind == Kind::WithTotalAwarded; }
    bool IsAwarded() const { return kind == Kind::WithoutTotalAwarded || kind == Kind::WithTotalAwarded; }
    chain GetText() const;

    bool operator==(const LvBedarfArt&) const = default;
};
