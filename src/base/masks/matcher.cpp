/*
 * Prepares lookup tables from a compiled program once, then searches lines with them, skipping
 * starts and ways that must fail. The constructor works out what can come first behind each step,
 * where a match enters for each character, and which steps form simple loops. Match picks the
 * starts and MatchAt follows the program from each, while other ways and old mark values wait on
 * m_retreats until a failure calls them back. An expression of characters alone takes a shorter
 * path through MatchLiteral. Marks, retreats and the record of tries are members that a search
 * changes, so a matcher serves one search at a time.
 */
#include "base/masks/matcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using Kind = RegExpStep::Kind;

}  // namespace

RegExpMatcher::RegExpMatcher(RegExpProgram program) : m_program(std::move(program)) {
    // The order counts: FindStepsOnlyAtStart writes into the m_starts that FindStarts sizes,
    // FindEntries reads what both left there, and FindRoles compares with the finished m_entries.
    // The program must have at least one step, as the first is read unchecked.
    FindStarts();
    FindStepsOnlyAtStart();
    FindEntries();
    FindRoles();
    FindStartCharacters();
    FindLiteral();
    // MatchLiteral writes marks 0 and 1 alone, so the marks behind them keep their -1 from here.
    m_marks.fill(-1);
}

// Each step's start is that of the steps after it, up to the first character. The ways without a character form no
// loop, as a repetition of what can be empty is refused; should one form all the same, its steps are never skipped.
void RegExpMatcher::FindStarts() {
    enum class State : std::uint8_t { New, Open, Done };
    const std::vector<RegExpStep>& steps = m_program.steps;
    m_starts.assign(steps.size(), {});
    std::vector<State> states(steps.size(), State::New);
    // `next` and `other` are offsets from the step itself. A Character has no successors here,
    // since what follows it cannot come first.
    const auto successors = [&](int index) {
        const RegExpStep& step = steps[index];
        switch (step.kind) {
            case Kind::Character:
            case Kind::Accept: return std::pair(-1, -1);
            case Kind::Choice: return std::pair(index + step.next, index + step.other);
            default: return std::pair(index + step.next, -1);
        }
    };
    for (int root = 0; root < std::ssize(steps); ++root) {
        // A stack of its own instead of recursion, so a long expression cannot exhaust the call
        // stack. A step is met twice: first it pushes its successors, then, once these are done,
        // it joins their starts into its own.
        for (std::vector<int> open{root}; !open.empty();) {
            const int index = open.back();
            if (states[index] == State::New) {
                states[index] = State::Open;
                for (const int next : {successors(index).first, successors(index).second}) {
                    if (next >= 0 && states[next] == State::New) {
                        open.push_back(next);
                    }
                }
                continue;
            }
            open.pop_back();
            // Two steps can push the same successor before it is visited; the lower copy finds it
            // Done and is dropped.
            if (states[index] == State::Done) {
                continue;
            }
            Start& start = m_starts[index];
            const RegExpStep& step = steps[index];
            if (step.kind == Kind::Character) {
                start.first = m_program.sets[step.index];
            } else if (step.kind == Kind::Accept) {
                start.acceptsAnywhere = start.acceptsAtEnd = true;
            }
            for (const int next : {successors(index).first, successors(index).second}) {
                if (next < 0) {
                    continue;
                }
                if (states[next] != State::Done) {
                    start.acceptsAnywhere = start.acceptsAtEnd = true;
                    continue;
                }
                const Start& after = m_starts[next];
                // A way through the line's end goes on only there.
                if (step.kind != Kind::LineEnd) {
                    start.first |= after.first;
                    start.acceptsAnywhere |= after.acceptsAnywhere;
                }
                // For a line end followed by Accept this is the one flag set, so the step may be
                // entered at the end of the line but not before a character.
                start.acceptsAtEnd |= after.acceptsAtEnd;
            }
            states[index] = State::Done;
        }
    }
}

// The steps that one way without a character leads to from the first step, which no other step leads to.
void RegExpMatcher::FindStepsOnlyAtStart() {
    const std::vector<RegExpStep>& steps = m_program.steps;
    std::vector<int> ways(steps.size());
    for (int index = 0; index < std::ssize(steps); ++index) {
        const RegExpStep& step = steps[index];
        if (step.kind != Kind::Accept) {
            // Ways out of characters count too, for a step reached behind a character is met later
            // than at the start.
            ++ways[index + step.next];
        }
        if (step.kind == Kind::Choice) {
            ++ways[index + step.other];
        }
    }
    // A repetition may lead back to the first step. Then it can be met again within a match, and
    // no step gets the flag.
    if (ways.front() != 0) {
        return;
    }
    for (std::vector<int> open{0}; !open.empty();) {
        const int index = open.back();
        open.pop_back();
        const RegExpStep& step = steps[index];
        m_starts[index].onlyAtStart = true;
        if (step.kind == Kind::Character || step.kind == Kind::Accept) {
            continue;
        }
        for (const int next : {index + step.next, step.kind == Kind::Choice ? index + step.other : -1}) {
            // A step with a second way into it could be met twice at one position, so the flag
            // stops here and does not reach the steps behind it.
            if (next >= 0 && ways[next] == 1) {
                open.push_back(next);
            }
        }
    }
}

// Passing such a choice changes nothing but the step: it is met only once, and keeps no way for later.
void RegExpMatcher::FindEntries() {
    // Index 256 stands for the end of the line. Take a choice at step 0 that leads to 'a' at step
    // 1 and 'b' at step 3: 'a' enters at 1, 'b' at 3, and any other character gets -1.
    for (int character = 0; character < std::ssize(m_entries); ++character) {
        int index = 0;
        for (bool forced = true; forced && index >= 0;) {
            const RegExpStep& step = m_program.steps[index];
            // A Mark ends the walk, because passing it must record a position. So do the line's
            // start and end, which have to be tested.
            forced = m_starts[index].onlyAtStart && (step.kind == Kind::Jump || step.kind == Kind::Choice);
            if (!forced) {
                break;
            }
            if (step.kind == Kind::Jump) {
                index += step.next;
                continue;
            }
            const bool preferred = MayStartWith(index + step.next, character);
            const bool other = MayStartWith(index + step.other, character);
            // Where both ways can begin with the character, the choice itself stays the entry, so
            // that Follow can keep the second way for later.
            forced = preferred != other;
            if (forced) {
                index += preferred ? step.next : step.other;
            } else if (!preferred) {
                index = -1;
            }
        }
        m_entries[character] = index;
        m_canStartWith[character] = index >= 0 && MayStartWith(index, character);
    }
}

void RegExpMatcher::FindRoles() {
    const std::vector<RegExpStep>& steps = m_program.steps;
    m_roles.assign(steps.size(), {});
    for (std::size_t index = 0; index + 1 < steps.size(); ++index) {
        const RegExpStep& behind = steps[index + 1];
        // An offset of -1 leads from the choice back to the character just before it, so the two
        // form a loop over a single set.
        m_roles[index].repeats = steps[index].kind == Kind::Character && behind.kind == Kind::Choice &&
                                 behind.next == -1 && !m_starts[index + 1].onlyAtStart;
    }
    for (std::size_t index = 0; index + 1 < steps.size(); ++index) {
        Role& role = m_roles[index];
        if (!role.repeats) {
            continue;
        }
        const ByteSet& set = m_program.sets[steps[index].index];
        const Start& exit = m_starts[index + 1 + steps[index + 1].other];
        // The way out may accept at the line's end, as the loop takes no character there. Digits
        // followed by 'x' are apart; digits followed by '5' are not, since a 5 could belong to
        // either.
        role.exitApart = !exit.acceptsAnywhere && (exit.first & set).none();
        role.entersWithEach = true;
        for (int character = 0; character < 256; ++character) {
            role.entersWithEach &= !set[character] || m_entries[character] == static_cast<int>(index);
        }
    }
    // Only a way back into a step can pass it where no start did.
    m_slotsPerPosition = m_program.choices;
    for (const int entry : m_entries) {
        const bool isRevisited = entry >= 0 && steps[entry].kind == Kind::Character && !m_starts[entry].onlyAtStart;
        // Many characters can share an entry, so its slot is given out once. With 2 choices and
        // one such step there are 3 slots, and the step has slot 2.
        if (isRevisited && m_roles[entry].entrySlot < 0) {
            m_roles[entry].entrySlot = m_slotsPerPosition++;
        }
    }
    for (std::size_t offset = 0; offset < m_strideMasks.size(); ++offset) {
        // With 3 slots, offset 1 gives the bits 1, 4, 7 and so on up to 61. The maximum keeps the
        // stride above zero for a program without slots, where the loop would not end.
        for (std::size_t bit = offset; bit < 64; bit += std::max(m_slotsPerPosition, 1)) {
            m_strideMasks[offset] |= std::uint64_t{1} << bit;
        }
    }
}

void RegExpMatcher::FindLiteral() {
    const std::vector<RegExpStep>& steps = m_program.steps;
    const auto characters =
        std::ranges::find_if(steps, [](const RegExpStep& step) { return step.kind != Kind::Character; });
    // Three characters and then Accept give the length 3. Anything else leaves it at 0, which
    // sends Match the general way.
    if (characters != steps.begin() && characters->kind == Kind::Accept) {
        m_literalLength = static_cast<int>(characters - steps.begin());
    }
    for (const RegExpStep& step : steps) {
        if (step.kind == Kind::Mark) {
            // Marks come in pairs, so mark 4 or 5 belongs to group 2 and makes the count 3, with
            // the whole match as group 0.
            m_groupCount = std::max(m_groupCount, step.index / 2 + 1);
        }
    }
}

bool RegExpMatcher::AlwaysTakesAndNever(unsigned char character) const {
    const Start& start = m_starts.front();
    // Looks at the sets of the whole program instead of following ways, so it can say false
    // although no match would reach the set with the character.
    return !start.acceptsAnywhere && !start.acceptsAtEnd &&
           std::ranges::none_of(m_program.sets, [character](const ByteSet& set) { return set[character]; });
}

bool RegExpMatcher::MayStartWith(int step, int character) const {
    const Start& start = m_starts[step];
    // 256 means the end of the line here and in the tables; it must not be used as an index into a
    // set.
    return character < 256 ? start.acceptsAnywhere || start.first[character] : start.acceptsAtEnd;
}

void RegExpMatcher::FindStartCharacters() {
    const Start& start = m_starts.front();
    // With more than two characters, or a match that can be empty anywhere, the count stays 0 and
    // NextStart goes through m_canStartWith instead.
    if (!start.acceptsAnywhere && start.first.count() <= m_startCharacters.size()) {
        for (std::size_t byte = 0; byte < start.first.size(); ++byte) {
            if (start.first[byte]) {
                m_startCharacters[m_startCharacterCount++] = static_cast<char>(byte);
            }
        }
    }
}

bool RegExpMatcher::MayStart(int step, std::string_view text, int position) const {
    return MayStartWith(step, position < std::ssize(text) ? static_cast<unsigned char>(text[position]) : 256);
}

// `from` can lie one behind the end, after a start at the end itself. It is then given back
// unchanged, which is what stops the loop in Match.
inline int RegExpMatcher::NextStart(std::string_view text, int from) const {
    if (m_startCharacterCount > 0) {
        return NextStartCharacter(text, from);
    }
    const int end = static_cast<int>(text.size());
    while (from < end && !m_canStartWith[static_cast<unsigned char>(text[from])]) {
        ++from;
    }
    return from;
}

int RegExpMatcher::NextStartCharacter(std::string_view text, int from) const {
    const int end = static_cast<int>(text.size());
    // Also keeps the unsigned length below from wrapping round when `from` is behind the end.
    if (from >= end) {
        return from;
    }
    const char* const rest = text.data() + from;
    const std::size_t length = end - from;
    // The nearer hit counts: for 'a' and 'b' in "xxbxa" the hits at 4 and 2 give 2. Without a hit
    // the end remains, which Match still considers, as an expression may match there without a
    // character.
    int next = end;
    for (int index = 0; index < m_startCharacterCount; ++index) {
        if (const void* found = std::memchr(rest, m_startCharacters[index], length)) {
            next = std::min(next, from + static_cast<int>(static_cast<const char*>(found) - rest));
        }
    }
    return next;
}

bool RegExpMatcher::Match(std::string_view text, int from) {
    if (m_literalLength > 0) {
        return MatchLiteral(text, from);
    }
    // What failed from one start fails from every other, so the record of tries holds for the whole line.
    m_tried.clear();
    m_retreats.clear();
    m_marks.fill(-1);
    m_passedLoop = {};
    const int end = static_cast<int>(text.size());
    // An anchored expression can start at 0 alone, so with a larger `from` the loop is not entered
    // and the answer is false.
    const int lastStart = IsAnchored() ? 0 : end;
    for (int start = NextStart(text, from); start <= lastStart; start = NextStart(text, start + 1)) {
        const int character = start < end ? static_cast<unsigned char>(text[start]) : 256;
        const int entry = m_entries[character];
        // A start where the loop of a failed one took a character would fail too; so would those behind it that
        // begin with the same step, up to where the loop stopped.
        if (entry == m_passedLoop.step && start >= m_passedLoop.first && start <= m_passedLoop.last) {
            // Digits followed by 'x' in "12345 6x": the try at 0 fails after its loop took 0 to 4,
            // so `start` moves to 4 and the next one tried is 6.
            if (m_roles[entry].entersWithEach) {
                start = m_passedLoop.last;
            }
            while (start < m_passedLoop.last && m_entries[static_cast<unsigned char>(text[start + 1])] == entry) {
                ++start;
            }
            continue;
        }
        // A failed MatchAt leaves m_retreats empty and has given each mark its old value back, so
        // the next start needs no reset.
        if (m_canStartWith[character] && !WasTried(m_roles[entry].entrySlot, start) && MatchAt(text, start, entry)) {
            m_marks[0] = start;
            return true;
        }
    }
    return false;
}

// The first character is one that a match may start with; the others are compared in turn.
bool RegExpMatcher::MatchLiteral(std::string_view text, int from) {
    // Keeps the comparison within the text; for a text shorter than the literal it is negative and
    // nothing is compared.
    const int lastStart = static_cast<int>(text.size()) - m_literalLength;
    for (int start = NextStart(text, from); start <= lastStart; start = NextStart(text, start + 1)) {
        int taken = 1;
        while (taken < m_literalLength &&
               m_program.sets[m_program.steps[taken].index][static_cast<unsigned char>(text[start + taken])]) {
            ++taken;
        }
        if (taken == m_literalLength) {
            m_marks[0] = start;
            m_marks[1] = start + m_literalLength;
            return true;
        }
    }
    m_marks[0] = m_marks[1] = -1;
    return false;
}

std::string_view RegExpMatcher::StartCharacters() const {
    return m_canStartWith.back() ? std::string_view()
                                 : std::string_view(m_startCharacters.data(), m_startCharacterCount);
}

bool RegExpMatcher::MatchAt(std::string_view text, int start, int step) {
    bool matched = Follow(text, step, start);
    while (!matched && !m_retreats.empty()) {
        const auto [step, position] = m_retreats.back();
        m_retreats.pop_back();
        // The complement of an index is below zero even for mark 0, which tells the two kinds of
        // retreat apart. As the last one pushed comes off first, marks set since a choice are
        // restored before its other way is followed.
        if (step < 0) {
            m_marks[~step] = position;
        } else {
            matched = Follow(text, step, position);
        }
    }
    return matched;
}

inline bool RegExpMatcher::WasTried(int slot, int position) const {
    if (slot < 0) {
        return false;
    }
    const std::size_t bit = static_cast<std::size_t>(position) * m_slotsPerPosition + slot;
    // A word behind the record's end counts as untried, so asking does not make the record grow.
    return bit / 64 < m_tried.size() && (m_tried[bit / 64] & std::uint64_t{1} << bit % 64) != 0;
}

inline bool RegExpMatcher::IsFirstTry(int choice, int position) {
    // With 3 slots, choice 1 at position 30 has bit 91, which is bit 27 of word 1.
    const std::size_t bit = static_cast<std::size_t>(position) * m_slotsPerPosition + choice;
    if (bit / 64 >= m_tried.size()) [[unlikely]] {
        GrowTries(bit / 64);
    }
    const std::uint64_t mask = std::uint64_t{1} << bit % 64;
    const bool first = (m_tried[bit / 64] & mask) == 0;
    m_tried[bit / 64] |= mask;
    return first;
}

// Takes the preferred way at every choice, until the expression ends or fails.
bool RegExpMatcher::Follow(std::string_view text, int step, int position) {
    const int end = static_cast<int>(text.size());
    for (bool alive = true; alive;) {
        const RegExpStep& current = m_program.steps[step];
        int next = current.next;
        switch (current.kind) {
            case Kind::Character: {
                const Role role = m_roles[step];
                if (role.entrySlot >= 0) {
                    // The answer is not needed: this only leaves the note by which Match later
                    // skips a start at this position.
                    IsFirstTry(role.entrySlot, position);
                }
                alive = position < end && m_program.sets[current.index][static_cast<unsigned char>(text[position++])];
                if (alive && role.repeats) {
                    alive = RunLoop(text, step, position);
                    // RunLoop has dealt with the choice too, so the way goes on at its exit,
                    // counted from the character step.
                    next = m_program.steps[step + 1].other + 1;
                }
                break;
            }
            case Kind::LineStart: alive = position == 0; break;
            case Kind::LineEnd: alive = position == end; break;
            case Kind::Mark:
                m_retreats.push_back({~current.index, m_marks[current.index]});
                m_marks[current.index] = position;
                break;
            case Kind::Choice:
                // A way that fails at its first step is neither taken nor kept for later.
                alive = m_starts[step].onlyAtStart || IsFirstTry(current.index, position);
                if (!alive) {
                    break;
                }
                // The other way is kept only if both can begin here, which keeps m_retreats short.
                // If neither can, the way ends at once.
                if (!MayStart(step + current.next, text, position)) {
                    next = current.other;
                    alive = MayStart(step + next, text, position);
                } else if (MayStart(step + current.other, text, position)) {
                    m_retreats.push_back({step + current.other, position});
                }
                break;
            case Kind::Jump: break;
            case Kind::Accept: m_marks[1] = position; return true;
        }
        step += next;
    }
    return false;
}

// The loop of `step` and the choice behind it, which returns to it. It goes on while the characters are of the set and
// keeps the way out at each as the choice would; false where it fails, else `position` is where the way out goes on.
bool RegExpMatcher::RunLoop(std::string_view text, int step, int& position) {
    // The first character has been taken already, so the loop's range begins one before
    // `position`.
    const int first = position - 1;
    const bool out =
        m_roles[step].exitApart ? RunLoopApart(text, step, position) : RunLoopKeepingWaysOut(text, step, position);
    if (m_roles[step].entrySlot >= 0) {
        m_passedLoop = {.step = step, .first = first, .last = position - 1};
    }
    return out;
}

// As the loop below, where none of the characters that it takes keeps a way out: the characters are passed over at
// once, and then the record of tries up to the first one behind them.
bool RegExpMatcher::RunLoopApart(std::string_view text, int step, int& position) {
    const int end = static_cast<int>(text.size());
    const RegExpStep& choice = m_program.steps[step + 1];
    const ByteSet& set = m_program.sets[m_program.steps[step].index];
    int behind = position;
    while (behind < end && set[static_cast<unsigned char>(text[behind])]) {
        ++behind;
    }
    // A position tried before means that the rest of this run was followed from there and failed,
    // so the loop fails without looking further.
    if (const int tried = NoteTries(choice.index, position, behind); tried < behind) {
        position = tried;
        return false;
    }
    position = behind;
    // Behind the run the choice has just its way out left, as the next character is not of the set
    // or the line ends.
    return IsFirstTry(choice.index, position) && MayStart(step + 1 + choice.other, text, position);
}

// The bits of a choice at a row of positions lie a position's slots apart, so a word of the record takes all of its
// bits at once.
int RegExpMatcher::NoteTries(int choice, int first, int last) {
    const auto slots = static_cast<std::size_t>(m_slotsPerPosition);
    const std::size_t end = static_cast<std::size_t>(last) * slots + choice;  // the bit behind the last position's
    if (end / 64 >= m_tried.size()) {
        GrowTries(end / 64);
    }
    for (std::size_t bit = static_cast<std::size_t>(first) * slots + choice; bit < end;) {
        const std::size_t word = bit / 64;
        const std::size_t offset = bit % 64;
        std::uint64_t mask = m_strideMasks[offset];
        // In the word that holds the end, the bits from it on belong to positions not passed and
        // must stay clear. The test also keeps the shift below 64.
        if (end - word * 64 < 64) {
            mask &= (std::uint64_t{1} << (end - word * 64)) - 1;
        }
        // Only the positions before the lowest tried bit are noted, as the loop gets no further
        // than that.
        if (const std::uint64_t tried = m_tried[word] & mask; tried != 0) {
            const int at = std::countr_zero(tried);
            m_tried[word] |= mask & ((std::uint64_t{1} << at) - 1);
            return static_cast<int>((word * 64 + at - choice) / slots);
        }
        m_tried[word] |= mask;
        // Moves on by as many positions as the word had bits for. With 3 slots and offset 1 these
        // are 21, so bit 1 goes to bit 64, which is position 21 of choice 1.
        bit += ((63 - offset) / slots + 1) * slots;
    }
    return last;
}

bool RegExpMatcher::RunLoopKeepingWaysOut(std::string_view text, int step, int& position) {
    const int end = static_cast<int>(text.size());
    const RegExpStep& choice = m_program.steps[step + 1];
    const ByteSet& set = m_program.sets[m_program.steps[step].index];
    const int exit = step + 1 + choice.other;
    bool out = false;
    for (;; ++position) {
        // `out` is false here in each round, so meeting a tried position makes the loop fail; ways
        // kept earlier stay on m_retreats.
        if (!IsFirstTry(choice.index, position)) {
            break;
        }
        const int character = position < end ? static_cast<unsigned char>(text[position]) : 256;
        out = MayStartWith(exit, character);
        if (character == 256 || !set[character]) {
            break;
        }
        // Later positions lie on top, so the longest run is given up first. For one or more 'a'
        // and then "ab" in "aaab", the ways out at 1 and 2 are kept, and the one at 2 matches.
        if (out) {
            m_retreats.push_back({exit, position});
        }
        out = false;
    }
    return out;
}

void RegExpMatcher::GrowTries(std::size_t word) {
    // Called only for a word behind the end, so it does not shrink the record. New words are zero,
    // which means untried, and the 7 spare ones save growing at each step.
    m_tried.resize(word + 8);
}
