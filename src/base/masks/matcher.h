// Runs a compiled expression over a line by backtracking. It remembers which choices it has tried at which positions
// and never tries one twice, so no expression can take exponential time.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/masks/program.h"

class RegExpMatcher {
public:
    // The start and end of each group in turn; -1 for one that took no part.
    using Marks = std::array<int, 2 * kRegExpGroups>;

    explicit RegExpMatcher(RegExpProgram program);

    bool IsAnchored() const { return m_program.steps.front().kind == RegExpStep::Kind::LineStart; }

    // Finds the leftmost match that starts at `from` or behind it.
    bool Match(std::string_view text, int from = 0);
    // The one or two characters that every match begins with; empty where a match may begin with others, or at the
    // line's end.
    std::string_view StartCharacters() const;
    const Marks& LastMarks() const { return m_marks; }
    // The whole match and the groups that the expression has.
    int GroupCount() const { return m_groupCount; }
    // Every match takes at least one character, and none takes this one.
    bool AlwaysTakesAndNever(unsigned char character) const;

private:
    // A way still to be tried; or, with the complement of a mark's index as its step, the value to give back to it.
    struct Retreat {
        int step;
        int position;
    };

    // What can come first on the way from a step: a character of `first`, or the end of the expression.
    struct Start {
        ByteSet first;
        bool acceptsAnywhere = false;  // without a character and without the line's end
        bool acceptsAtEnd = false;     // without a character at the line's end
        // Only the start of a match leads to the step, and by one way, so it is met once at each position at most.
        bool onlyAtStart = false;
    };

    // What a character step does beside taking its character.
    struct Role {
        // A match can begin with the step, and a later step leads back to it: its place among the choices in the
        // record of tries, or -1. A start where an earlier, failed one passed the step at its position fails again.
        int entrySlot = -1;
        bool repeats = false;  // the choice behind it leads back to it
        // Of a step that repeats: no character that it takes can begin the way out of the loop, which keeps no way
        // out as it goes; and a match that begins with one of them begins with the step.
        bool exitApart = false;
        bool entersWithEach = false;
    };

    void FindStarts();
    void FindStepsOnlyAtStart();
    void FindEntries();
    bool MayStartWith(int step, int character) const;
    void FindStartCharacters();
    // False only where the way from the step fails at once, so that it need not be tried.
    bool MayStart(int step, std::string_view text, int position) const;
    // The first position from `from` on where a match may start; the end of the text when there is none.
    int NextStart(std::string_view text, int from) const;
    int NextStartCharacter(std::string_view text, int from) const;
    void FindRoles();
    void FindLiteral();
    bool MatchLiteral(std::string_view text, int from);
    bool RunLoop(std::string_view text, int step, int& position);
    bool RunLoopApart(std::string_view text, int step, int& position);
    bool RunLoopKeepingWaysOut(std::string_view text, int step, int& position);
    // Notes that the choice was tried at the positions from `first` on up to `last`, and gives the first of them at
    // which it was tried before; `last` where there is none.
    int NoteTries(int choice, int first, int last);
    bool MatchAt(std::string_view text, int start, int step);
    bool Follow(std::string_view text, int step, int position);
    bool IsFirstTry(int choice, int position);
    bool WasTried(int choice, int position) const;
    void GrowTries(std::size_t word);

    RegExpProgram m_program;
    std::vector<Start> m_starts;  // for each step
    // For each first character, and the end of the line last: the step that a match begins with, behind the choices
    // that have but one way for it; -1 where none can begin.
    std::array<int, 257> m_entries{};
    std::array<bool, 257> m_canStartWith{};
    std::vector<Role> m_roles;  // for each step
    int m_slotsPerPosition = 0;
    // The positions at which the last loop that a match can begin with took its characters, in a start that failed.
    struct PassedLoop {
        int step = -1;
        int first = 0;
        int last = -1;
    } m_passedLoop;
    // Where a match can start with only one or two characters, they are looked for with memchr.
    std::array<char, 2> m_startCharacters{};
    int m_startCharacterCount = 0;
    // An expression of characters alone is compared where it may start, without following steps.
    int m_literalLength = 0;
    int m_groupCount = 1;
    Marks m_marks{};
    std::vector<Retreat> m_retreats;
    std::vector<std::uint64_t> m_tried;  // a bit for each position and choice; grows as far as the search gets
    // For each bit of a word, it and those behind it in the word that are a position's slots apart.
    std::array<std::uint64_t, 64> m_strideMasks{};
};
