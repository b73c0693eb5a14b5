/*
 * Compares what expressions find with columns worked out by hand or by a slower rule. Matches
 * strings the columns of successive matches together, so that a whole run of SearchFirst and
 * SearchNext is one comparison. Further tests look at groups and replacement after a match, at the
 * starts that rule a line out, and at the messages for faulty expressions, read from a
 * ScriptedHost. An expression keeps its search between calls, so SearchNext and the group calls
 * depend on the SearchFirst before them.
 */
#include "base/masks/reg_exp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"

namespace {

// The columns of all matches, as "2-2 4-4 ".
chain Matches(VunRegExp& expression, std::string_view line) {
    chain columns;
    // SearchNext takes no line, so the one given to SearchFirst must outlive the loop.
    for (auto match = expression.SearchFirst(line); match; match = expression.SearchNext()) {
        columns << match->first << '-' << match->last << ' ';
    }
    return columns.BlanksCut();
}

TEST(RegExp, FindsColumns) {
    // Columns count from 1 and include the last character, so an empty match ends one before it
    // begins: "x*" on "abc" gives 1-0 and "$" gives 4-3. Alternatives are taken in their order,
    // not by length, which is why "a|ab" on "ab" stops at 1-1.
    const struct {
        const char* text;
        // Case is ignored unless caseSensitive is set, and without mask "#.(" is plain text. A
        // column alone fixes where the match begins; lastColumn makes it a range, so "k" in column
        // 11 is not found between 3 and 10.
        RegExpOptions options;
        const char* line;
        const char* columns;
    } cases[] = {
        {"a", {}, "bAnana", "2-2 4-4 6-6"},
        {"Ä", {}, "äÄ", "1-1 2-2"},
        {"Ä", {.caseSensitive = true}, "äÄ", "2-2"},
        {"#.(", {}, "1x( #.(", "5-7"},
        {"##.##", {.mask = true}, "12.34 12x34", "1-5 7-11"},
        {"%+\\#", {.mask = true}, "1 Größe#", "3-8"},
        {"[^a]", {.mask = true}, "aAb", "3-3"},
        {"[]-]+[a-c-]", {.mask = true}, "x]-b", "2-4"},
        {"a|ab", {.mask = true}, "ab", "1-1"},
        {"ab?c*$", {.mask = true}, "abc acc", "5-7"},
        {"x*", {.mask = true}, "abc", "1-0"},
        {" *gp", {.mask = true}, "   x  GP gp", "5-8 9-11"},
        {"a*ab", {.mask = true}, "aaab aab", "1-4 6-8"},
        {"[ab]*b|c", {.mask = true}, "aabaa cab", "1-3 7-7 8-9"},
        {"$", {.mask = true}, "abc", "4-3"},
        {"^$", {.mask = true}, "", "1-0"},
        {"^a", {.mask = true}, "aa", "1-1"},
        {"a", {.blanksBefore = true}, "  a a", "3-3"},
        {"a", {.blanksBefore = true}, " xa", ""},
        {"a", {.blanksAfter = true}, "a a a ", "5-5"},
        {"a", {.column = 3}, "aaaa", "3-3"},
        {"a", {.blanksBefore = true, .column = 3}, " xa", ""},
        {"a|b", {.mask = true, .column = 3}, "bxb", "3-3"},
        {"a|b", {.mask = true, .column = 3}, "bxx", ""},
        {"^c", {.mask = true, .column = 3, .lastColumn = 10}, "abcdefghijk", "3-3"},
        {"k", {.column = 3, .lastColumn = 10}, "abcdefghijk", ""},
        {"x*", {.mask = true, .column = 3, .lastColumn = 10}, "ab", ""},
        // Loops of blanks that end at a character which cannot go on, and come back over blanks passed before.
        {"$|(Euro *(GP)?)| *GP", {.mask = true}, "   1,000 m3        EP 0,95 GP 0,95 Euro", "27-29 36-39"},
        {"( *a)+ *b", {.mask = true}, "  a a  x  a  ab   b a", "9-15"},
        {"(a|  )* *b", {.mask = true}, "a   a  a  b    x b", "3-11 17-18"},
    };
    for (const auto& [text, options, line, columns] : cases) {
        // In ANSI "Ä" is one byte and so one column; in UTF-8 it would take two.
        const auto expression = VunRegExpBuild(Utf8ToAnsi(text), options);
        ASSERT_TRUE(expression) << text;
        const std::string ansi = Utf8ToAnsi(line);
        EXPECT_EQ(Matches(*expression, ansi), columns) << text << " in " << line;
        // The second run on the same object shows that a finished search does not change the next
        // one.
        EXPECT_EQ(Matches(*expression, ansi), columns) << "again: " << text;
    }
}

TEST(RegExp, StartsRuleOutTextsThatNoneOfSeveralExpressionsCanMatch) {
    const auto starts = [](std::initializer_list<const char*> expressions) {
        VunRegExpStarts all;
        for (const char* expression : expressions) {
            all.Add(*VunRegExpBuild(expression, {.mask = true}));
        }
        return all;
    };
    // "Leistung 1,00 m" has neither an asterisk nor a b, so no kind can begin in it; "ab" has a b,
    // and case is ignored.
    const VunRegExpStarts kinds = starts({"\\*\\*\\* Grund", "\\*\\*\\* Text", "B"});
    EXPECT_FALSE(kinds.MayMatch("Leistung 1,00 m"));
    EXPECT_FALSE(kinds.MayMatch(""));
    for (const char* line : {"  *** Grundposition", "ab", "Abc"}) {
        EXPECT_TRUE(kinds.MayMatch(line)) << line;
    }
    // Nothing is ruled out once one of them may begin with many characters, or match at the end.
    for (const char* other : {"[a-z]x", "x*", "a|$"}) {
        EXPECT_TRUE(starts({"\\*\\*\\* Grund", other}).MayMatch("12,50")) << other;
    }
    // With no expression added there is none that could match.
    EXPECT_FALSE(starts({}).MayMatch("*** Grund"));
}

TEST(RegExp, GroupsPointIntoTheCallersText) {
    // The match covers columns 2 to 5, "aABb". A repeated group keeps its last round, so group 1
    // is the "A" at offset 2. Group 2 takes no part: it points nowhere, yet is empty text in a
    // replacement.
    const auto expression = VunRegExpBuild("(a)*(x)?(b+)|(c)", {.mask = true, .column = 2, .lastColumn = 9});
    const std::string_view line = "-aABb aac";
    ASSERT_TRUE(expression->SearchFirst(line));
    EXPECT_EQ(expression->GetSubExp(1).data(), line.data() + 2);
    EXPECT_EQ(expression->GetSubExp(2).data(), nullptr);
    EXPECT_EQ(expression->SearchReplace(R"(<\3\2\\\0>)"), R"(<Bb\aABb>)");
    // The second argument bounds the result, here to two characters.
    EXPECT_EQ(expression->SearchReplace(R"(<\3>)", 2), "<B");

    // This match is the "c" of the other alternative, so \1 must be empty although two a's stand
    // before it and group 1 was set in the match before.
    ASSERT_TRUE(expression->SearchNext());
    EXPECT_EQ(expression->SearchReplace(R"(\1\4)"), "c");
}

TEST(RegExp, ReportsFaultyExpressions) {
    const std::pair<std::string, const char*> cases[] = {
        {"[z-a]", "Klassenbereich"},
        {"a**", "Kombination"},
        {"+a", "Kombination"},
        {"(a|)+", "Kombination"},
        {"(ab", "unvollständige"},
        {"ab)", "unvollständige"},
        {"[]", "unvollständige"},
        {"a\\", "doppelt"},
        {std::string(5000, '('), "zuviele"},
        {std::string(40000, 'a'), "zu lang"},
    };
    for (const auto& [expression, reason] : cases) {
        // A new host for each case, so that the transcript holds only this expression's message.
        const ScriptedHost host;
        EXPECT_FALSE(VunRegExpCompile(expression));
        EXPECT_THAT(host.Transcript(), testing::HasSubstr(reason));
        EXPECT_THAT(host.Transcript(), testing::HasSubstr("Ausdrucks:\n\"" + expression.substr(0, 9)));
    }
}

// Each further match is the first of the line once the earlier ones are blotted out: where that rule can be kept
// without a copy (no match empty, none taking the blot), and where an expression is a row of characters that is
// compared without following its steps, the matches must be the same. The group around a row makes the same matches
// by following its steps.
TEST(RegExp, FindsEachFurtherMatchAsTheFirstBehindTheEarlierOnes) {
    const char* const expressions[] = {"ab",    "(ab)", "a",   "(a)",  "ep:",  "(ep:)",  "aba", "(aba)",
                                       "[ab]b", "a+",   "ab*", "a*",   "b|ab", ".a",     "a.",  "a$",
                                       "(a$)",  "^a",   " *a", "[^b]", "b?a",  "(a|b)a", "x"};
    // The fixed seed makes a failing line come up again in the next run.
    std::mt19937 random(22);
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> letter(0, 5);
    constexpr std::string_view kLetters = "abAB: ";
    for (int round = 0; round < 400; ++round) {
        std::string line(length(random), ' ');
        for (char& c : line) {
            c = kLetters[letter(random)];
        }
        // The letters hold no e or p, so "ep:" could not occur without this.
        line += round % 3 == 0 ? "ep:" : "";
        for (const char* text : expressions) {
            const auto expression = VunRegExpBuild(text, {.mask = true});
            ASSERT_TRUE(expression) << text;
            chain expected;
            std::string blotted = line;
            // An empty match at the start of the line ends at 0, so -1 equals no real end.
            int lastEnd = -1;
            // A match that ends where the last one did would come back for ever. On "aa", "[^b]"
            // takes column 1, then the blot in column 1 again; the loop stops with "1-1", and
            // Matches must stop there too.
            for (auto match = expression->Search(blotted); match && match->last != lastEnd;
                 match = expression->Search(blotted)) {
                expected << match->first << '-' << match->last << ' ';
                std::fill(blotted.begin() + match->first - 1, blotted.begin() + match->last, '\1');
                lastEnd = match->last;
                // Nothing is expected behind a match that reaches the end: "a*" on "aa" gives 1-2
                // and no empty match after it.
                if (match->last == std::ssize(line)) {
                    break;
                }
            }
            EXPECT_EQ(Matches(*expression, line), expected.BlanksCut()) << text << " in \"" << line << '"';
        }
        for (const char* row : {"ab", "a", "ep:", "aba", "aa", "a b"}) {
            const auto grouped = VunRegExpBuild('(' + std::string(row) + ')', {.mask = true});
            EXPECT_EQ(Matches(*VunRegExpBuild(row, {.mask = true}), line), Matches(*grouped, line))
                << row << " in \"" << line << '"';
        }
    }
}

// Plain backtracking would never return from these, or would run out of stack.
TEST(RegExp, CopesWithAmbiguousExpressionsAndLongLines) {
    // There is no b in the line, so each expression must fail. Four a's alone can be shared out
    // among the rounds of "(a+)+" in 8 ways, and each further one doubles that.
    const std::string line(100000, 'a');
    for (const char* expression : {"(a+)+b", "(a|a|aa)*b", ".*.*.*.*.*b"}) {
        EXPECT_FALSE(VunRegExpCompile(expression)->Search(line));
    }
}

}  // namespace
