#include "base/masks/matcher.h"

#include <algorithm>
#include <cstring>

namespace {

using Kind = RegExpStep::Kind;

}  // namespace

RegExpMatcher::RegExpMatcher(RegExpProgram program) : m_program(std::move(program)) {
    FindFirstCharacters();
}

void RegExpMatcher::FindFirstCharacters() {
    ByteSet first;
    std::vector<bool> seen(m_program.steps.size());
    for (std::vector<int> open{0}; !open.empty();) {
        const int index = open.back();
        open.pop_back();
        if (seen[index]) {
            continue;
        }
        seen[index] = true;
        const RegExpStep& step = m_program.steps[index];
        switch (step.kind) {
            case Kind::Character: first |= m_program.sets[step.index]; break;
            case Kind::Accept: first.set(); break;
            case Kind::LineEnd: break;  // the end of the line is always tried
            case Kind::Choice: open.push_back(index + step.other); [[fallthrough]];
            default: open.push_back(index + step.next);
        }
    }
    for (std::size_t byte = 0; byte < first.size(); ++byte) {
        m_canStartWith[byte] = first[byte];
    }
    if (first.count() <= m_startCharacters.size()) {
        for (std::size_t byte = 0; byte < first.size(); ++byte) {
            if (first[byte]) {
                m_startCharacters[m_startCharacterCount++] = static_cast<char>(byte);
            }
        }
    }
}

int RegExpMatcher::NextStart(std::string_view text, int from) const {
    const int end = static_cast<int>(text.size());
    if (from >= end) {
        return from;
    }
    if (m_startCharacterCount == 0) {
        while (from < end && !m_canStartWith[static_cast<unsigned char>(text[from])]) {
            ++from;
        }
        return from;
    }
    const char* const rest = text.data() + from;
    const std::size_t length = end - from;
    int next = end;
    for (int index = 0; index < m_startCharacterCount; ++index) {
        if (const void* found = std::memchr(rest, m_startCharacters[index], length)) {
            next = std::min(next, from + static_cast<int>(static_cast<const char*>(found) - rest));
        }
    }
    return next;
}

bool RegExpMatcher::Match(std::string_view text) {
    // What failed from one start fails from every other, so the record of tries holds for the whole line.
    m_tried.clear();
    m_retreats.clear();
    m_marks.fill(-1);
    const int end = static_cast<int>(text.size());
    const int lastStart = IsAnchored() ? 0 : end;
    // The end of the text is always tried.
    for (int start = NextStart(text, 0); start <= lastStart; start = NextStart(text, start + 1)) {
        if (MatchAt(text, start)) {
            m_marks[0] = start;
            return true;
        }
    }
    return false;
}

bool RegExpMatcher::MatchAt(std::string_view text, int start) {
    bool matched = Follow(text, 0, start);
    while (!matched && !m_retreats.empty()) {
        const auto [step, position] = m_retreats.back();
        m_retreats.pop_back();
        if (step < 0) {
            m_marks[~step] = position;
        } else {
            matched = Follow(text, step, position);
        }
    }
    return matched;
}

// Takes the preferred way at every choice, until the expression ends or fails.
bool RegExpMatcher::Follow(std::string_view text, int step, int position) {
    const int end = static_cast<int>(text.size());
    for (bool alive = true; alive;) {
        const RegExpStep& current = m_program.steps[step];
        switch (current.kind) {
            case Kind::Character:
                alive = position < end && m_program.sets[current.index][static_cast<unsigned char>(text[position++])];
                break;
            case Kind::LineStart: alive = position == 0; break;
            case Kind::LineEnd: alive = position == end; break;
            case Kind::Mark:
                m_retreats.push_back({~current.index, m_marks[current.index]});
                m_marks[current.index] = position;
                break;
            case Kind::Choice:
                alive = IsFirstTry(current.index, position);
                if (alive) {
                    m_retreats.push_back({step + current.other, position});
                }
                break;
            case Kind::Jump: break;
            case Kind::Accept: m_marks[1] = position; return true;
        }
        step += current.next;
    }
    return false;
}

bool RegExpMatcher::IsFirstTry(int choice, int position) {
    const std::size_t bit = static_cast<std::size_t>(position) * m_program.choices + choice;
    if (bit / 64 >= m_tried.size()) {
        m_tried.resize(bit / 64 + 8);
    }
    const std::uint64_t mask = std::uint64_t{1} << bit % 64;
    const bool first = (m_tried[bit / 64] & mask) == 0;
    m_tried[bit / 64] |= mask;
    return first;
}
