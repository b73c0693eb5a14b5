// Searches single lines for a user's text, mask or regular expression.
//
// Expressions know | ( ) * + ? . [a-z] [^a-z] ^ $ and the backslash; masks add # for a digit and % for a letter.
// The leftmost match wins, earlier alternatives are preferred, and repetitions are greedy. One search takes time in
// proportion to line times expression, and allocates nothing once its buffers have grown.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/chain.h"

class RegExpMatcher;

struct RegExpOptions {
    bool mask = false;  // otherwise the text stands for itself
    bool caseSensitive = false;
    bool blanksBefore = false;  // only blanks may precede a match
    bool blanksAfter = false;   // only blanks may follow it
    int column = 0;             // from 1: where a match must start, or with lastColumn where the window starts
    int lastColumn = 0;
};

// Columns from 1, both included. An empty match has last == first - 1.
struct RegExpMatch {
    int first = 0;
    int last = 0;

    bool operator==(const RegExpMatch&) const = default;
};

// A compiled expression and its running search. The searched text must stay as it is while results are used.
class VunRegExp {
public:
    VunRegExp(std::unique_ptr<RegExpMatcher> matcher, const RegExpOptions& options);
    ~VunRegExp();

    // The first match only.
    std::optional<RegExpMatch> Search(std::string_view text);

    // All matches in turn.
    std::optional<RegExpMatch> SearchFirst(std::string_view text);
    std::optional<RegExpMatch> SearchNext();
    void SearchEnd() { m_running = false; }

    // Group 1 to 9 of the last match, or 0 for all of it, as part of the searched text. data() is null for a group that
    // took no part.
    std::string_view GetSubExp(int group) const;

    // The template with \0 to \9 replaced by the groups of the last match, cut to `maxLength`.
    chain SearchReplace(std::string_view replacement, std::size_t maxLength = std::string_view::npos) const;

    // The one or two characters that every match begins with; empty where a match may begin with others.
    std::string_view StartCharacters() const;

private:
    bool HasColumnAnchor() const { return m_options.column > 0 && m_options.lastColumn <= 0; }
    void Start(std::string_view text);
    std::string_view TextToSearch();
    // The next match, unless it breaks a rule about blanks.
    std::optional<RegExpMatch> NextCandidate();

    std::unique_ptr<RegExpMatcher> m_matcher;
    RegExpOptions m_options;
    std::string_view m_window;  // the searched part of the caller's text
    int m_windowOffset = 0;
    std::string m_copy;          // the window with earlier matches blotted out; made when a second match is asked for
    bool m_goesOnBehindMatches;  // a further match is searched for behind the last, without the copy
    std::array<std::string_view, 10> m_groups;
    int m_matchStart = -1;
    int m_matchEnd = -1;
    bool m_running = false;
};

// Rules out, with one look, a text that none of a few expressions can match, as it lacks every character that their
// matches begin with.
class VunRegExpStarts {
public:
    void Add(const VunRegExp& expression);
    bool MayMatch(std::string_view text) const;

private:
    std::string m_characters;
    bool m_anyText = false;  // one of the expressions may begin with other characters
};

// Null after a faulty expression, which has been reported.
using VunRegExpHandle = std::unique_ptr<VunRegExp>;

VunRegExpHandle VunRegExpBuild(std::string_view text, const RegExpOptions& options);

// A raw expression: case counts, and # and % are ordinary.
VunRegExpHandle VunRegExpCompile(std::string_view expression);

// The expression that matches exactly this text.
chain VunRegExpMetaConvert(std::string_view text);
