/*
 * Turns a text or mask into a regular expression, compiles it and steps through its matches in a
 * line. Search and SearchFirst call Start, which sets up the window of the line; NextCandidate
 * then asks the matcher for one match, files its groups and decides whether the search may go on.
 * SearchNext carries on from the state that SearchFirst left and finds nothing once m_running is
 * false. The groups point into the caller's text and serve GetSubExp and SearchReplace until the
 * next search.
 */
#include "base/masks/reg_exp.h"

#include <algorithm>

#include "base/masks/mask_texts.h"
#include "base/masks/matcher.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::string_view kMetaCharacters = "$()*+.?[\\]^|";
constexpr std::string_view kDigitClass = "[0-9]";
constexpr std::string_view kLetterClass = "[A-Za-zÄÖÜäöüß]"_ansi;

// Covers a match, so that the next search of the line does not find it again.
constexpr char kBlot = '\1';

// Leaves room in the message for the reason.
constexpr std::size_t kMaxQuotedLength = 800;

std::string ExpandMask(std::string_view mask) {
    std::string expression;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        switch (mask[i]) {
            case '#': expression += kDigitClass; break;
            case '%': expression += kLetterClass; break;
            // Copies a backslash with the character behind it and skips both, so "\#" stays a
            // plain '#'. A lone backslash at the end goes through and is rejected by the compiler.
            case '\\': expression += mask.substr(i++, 2); break;
            default: expression += mask[i];
        }
    }
    return expression;
}

// Column 5 gives "^....", or '^' and four blanks. The cap still yields an anchor too long for
// CompileRegExp, so a huge column ends in an error message. With lastColumn, Start cuts out a
// window instead.
std::string ColumnAnchor(const RegExpOptions& options) {
    if (options.column <= 0 || options.lastColumn > 0) {
        return {};
    }
    return '^' + std::string(std::min(options.column - 1, kRegExpMaxSize), options.blanksBefore ? ' ' : '.');
}

TextId MessageFor(RegExpError error) {
    switch (error) {
        case RegExpError::TooLong: return Msg::RegExpTooLong;
        case RegExpError::TooManyGroups: return Msg::RegExpTooManyGroups;
        case RegExpError::Unbalanced: return Msg::RegExpUnbalanced;
        case RegExpError::BadRepetition: return Msg::RegExpBadRepetition;
        case RegExpError::BadRange: return Msg::RegExpBadRange;
        case RegExpError::TrailingBackslash: break;
    }
    return Msg::RegExpTrailingBackslash;
}

VunRegExpHandle Compile(std::string_view body, const RegExpOptions& options) {
    const std::string anchor = ColumnAnchor(options);
    const std::string expression = anchor + std::string(body);
    auto result = CompileRegExp(expression, options.caseSensitive, anchor.size());
    if (const auto* error = std::get_if<RegExpError>(&result)) {
        VunMsgError(MessageFor(*error), VunResChainArgGet(Msg::RegExpFault, expression.substr(0, kMaxQuotedLength)));
        return nullptr;
    }
    return std::make_unique<VunRegExp>(std::make_unique<RegExpMatcher>(std::get<RegExpProgram>(std::move(result))),
                                       options);
}

}  // namespace

VunRegExpHandle VunRegExpBuild(std::string_view text, const RegExpOptions& options) {
    const std::string cased = options.caseSensitive ? std::string(text) : AnsiLower(text);
    return Compile(options.mask ? chain(ExpandMask(cased)) : VunRegExpMetaConvert(cased), options);
}

VunRegExpHandle VunRegExpCompile(std::string_view expression) {
    return Compile(expression, {.caseSensitive = true});
}

chain VunRegExpMetaConvert(std::string_view text) {
    std::string expression;
    for (const char c : text) {
        if (kMetaCharacters.find(c) != kMetaCharacters.npos) {
            expression += '\\';
        }
        expression += c;
    }
    return expression;
}

VunRegExp::VunRegExp(std::unique_ptr<RegExpMatcher> matcher, const RegExpOptions& options)
    : m_matcher(std::move(matcher)), m_options(options), m_goesOnBehindMatches(m_matcher->AlwaysTakesAndNever(kBlot)) {}

VunRegExp::~VunRegExp() = default;

// Looks at one candidate: if that breaks a rule about blanks the result is empty, where
// SearchFirst would try further matches.
std::optional<RegExpMatch> VunRegExp::Search(std::string_view text) {
    Start(text);
    const auto match = m_running ? NextCandidate() : std::nullopt;
    SearchEnd();
    return match;
}

std::optional<RegExpMatch> VunRegExp::SearchFirst(std::string_view text) {
    Start(text);
    return SearchNext();
}

std::optional<RegExpMatch> VunRegExp::SearchNext() {
    while (m_running) {
        if (const auto match = NextCandidate()) {
            return match;
        }
    }
    return std::nullopt;
}

void VunRegExp::Start(std::string_view text) {
    // A null text becomes an empty one, since a null data() in a group means that it took no part.
    m_window = text.data() ? text : "";
    m_windowOffset = 0;
    m_running = true;
    if (m_options.lastColumn > 0) {
        const int column = std::max(m_options.column, 1);
        m_window = VunStrCpyRange(text, column, m_options.lastColumn);
        m_windowOffset = column - 1;
        // Nothing to do when the window is empty; an empty line without a window is still
        // searched, as "^$" can match it.
        m_running = !m_window.empty();
    }
    m_copy.clear();
    m_groups = {};
    m_matchEnd = -1;
}

std::string_view VunRegExp::TextToSearch() {
    if (m_matchEnd < 0) {
        return m_window;
    }
    if (m_copy.empty()) {
        m_copy = m_window;
    }
    // Blotting keeps the length, so marks found in the copy also hold for m_window.
    std::fill(m_copy.begin() + m_matchStart, m_copy.begin() + m_matchEnd, kBlot);
    return m_copy;
}

std::optional<RegExpMatch> VunRegExp::NextCandidate() {
    // Where no match can be empty or take a blot, none can begin before the end of the last, and what lies behind
    // it is the window as it is: the search goes on from there.
    const bool goesOn = m_matchEnd >= 0 && m_goesOnBehindMatches;
    const std::string_view text = goesOn ? m_window : TextToSearch();
    const RegExpMatcher::Marks& marks = m_matcher->LastMarks();
    // A match that ends where the last one did brings no progress: "x*" on "abc" finds the empty
    // match at 0 and would find it again forever.
    if (!m_matcher->Match(text, goesOn ? m_matchEnd : 0) || marks[1] == m_matchEnd) {
        SearchEnd();
        return std::nullopt;
    }
    // Kept even for a candidate that is rejected below, as the search for the next one starts from
    // these.
    m_matchStart = marks[0];
    m_matchEnd = marks[1];
    for (int group = 0; group < m_matcher->GroupCount(); ++group) {
        const int start = marks[2 * group];
        m_groups[group] = start < 0 ? std::string_view() : m_window.substr(start, marks[2 * group + 1] - start);
    }

    const bool closesLine = m_options.blanksAfter ? IsBlank(text.substr(m_matchEnd)) : m_matchEnd == std::ssize(text);
    // Comes before the rejection below, so that a rejected candidate can end the loop in
    // SearchNext too.
    if (closesLine || m_options.blanksBefore || HasColumnAnchor() || m_matcher->IsAnchored()) {
        SearchEnd();
    }
    if ((m_options.blanksBefore && !IsBlank(text.substr(0, m_matchStart))) || (m_options.blanksAfter && !closesLine)) {
        return std::nullopt;
    }
    // In a window from column 5, marks 2 and 5 become columns 4 + 2 + 1 = 7 to 4 + 5 = 9. With a
    // column anchor the match includes the columns before it, so `column` is reported as the
    // start.
    return RegExpMatch{HasColumnAnchor() ? m_options.column : m_windowOffset + m_matchStart + 1,
                       m_windowOffset + m_matchEnd};
}

std::string_view VunRegExp::StartCharacters() const {
    return m_matcher->StartCharacters();
}

void VunRegExpStarts::Add(const VunRegExp& expression) {
    const std::string_view characters = expression.StartCharacters();
    m_anyText = m_anyText || characters.empty();
    for (const char c : characters) {
        if (m_characters.find(c) == m_characters.npos) {
            m_characters += c;
        }
    }
}

// False as long as no expression has been added.
bool VunRegExpStarts::MayMatch(std::string_view text) const {
    return m_anyText || std::ranges::any_of(m_characters, [&](char c) { return text.find(c) != text.npos; });
}

std::string_view VunRegExp::GetSubExp(int group) const {
    return group >= 0 && group < std::ssize(m_groups) ? m_groups[group] : std::string_view();
}

// With groups "ab" and "cd", "\2-\1" gives "cd-ab". Other escaped characters stand for themselves,
// a final backslash stays, and a group that took no part adds nothing.
chain VunRegExp::SearchReplace(std::string_view replacement, std::size_t maxLength) const {
    std::string result;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const bool escaped = replacement[i] == '\\' && i + 1 < replacement.size();
        const char c = escaped ? replacement[++i] : replacement[i];
        if (escaped && IsDigit(c)) {
            result += GetSubExp(c - '0');
        } else {
            result += c;
        }
    }
    return result.substr(0, maxLength);
}
