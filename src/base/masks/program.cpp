/*
 * Compiles a regular expression by recursive descent: alternatives hold branches, branches hold
 * pieces, and a piece is an atom with an optional repetition, where a group atom starts over with
 * alternatives. The methods share one read position and hand fragments of steps upwards, while
 * character sets and choice numbers go straight into the program. The first error makes the text
 * look used up, so the open loops run out and Run returns that error instead of the program.
 */
#include "base/masks/program.h"

#include <optional>

#include "platform/os/code_page.h"

namespace {

using Kind = RegExpStep::Kind;

// Jumps are relative, so fragments can be strung together as they are.
struct Fragment {
    std::vector<RegExpStep> steps;
    bool canBeEmpty = true;

    int Size() const { return static_cast<int>(steps.size()); }
    void Append(const Fragment& other) { steps.insert(steps.end(), other.steps.begin(), other.steps.end()); }
};

class Compiler {
public:
    Compiler(std::string expression, bool caseSensitive, std::size_t anchorLength)
        : m_text(std::move(expression)), m_anchor(m_text.substr(0, anchorLength)), m_caseSensitive(caseSensitive) {}

    std::variant<RegExpProgram, RegExpError> Run() {
        m_program.steps = Alternatives(m_anchor).steps;
        m_program.steps.push_back({Kind::Accept});
        // A top-level branch also stops at ')', so for "a)b" the position is still 1 here and the
        // parenthesis has no partner.
        if (!AtEnd()) {
            Fail(RegExpError::Unbalanced);
        }
        if (m_error) {
            return *m_error;
        }
        return std::move(m_program);
    }

private:
    bool AtEnd() const { return m_error || m_position >= m_text.size(); }
    bool AtOneOf(std::string_view characters) const {
        return !AtEnd() && characters.find(m_text[m_position]) != characters.npos;
    }

    bool Skip(char c) {
        const bool found = AtOneOf({&c, 1});
        m_position += found;
        return found;
    }

    Fragment Fail(RegExpError error) {
        m_error = m_error.value_or(error);
        return {};
    }

    RegExpStep Choice(int next, int other) { return {Kind::Choice, m_program.choices++, next, other}; }

    // For "a|b" this gives Choice(1, 3), a, Jump, b: the other way leads to step 3, and the jump
    // at step 2 gets the distance 4 - 2 = 2, to just behind the end.
    Fragment Alternatives(std::string_view anchor) {
        Fragment all{.canBeEmpty = false};
        std::vector<int> exits;
        for (bool more = true; more;) {
            const Fragment branch = Branch();
            all.canBeEmpty |= branch.canBeEmpty;
            more = Skip('|');
            if (more) {
                all.steps.push_back(Choice(1, branch.Size() + 2));
            }
            all.Append(branch);
            if (more) {
                exits.push_back(all.Size());
                all.steps.push_back({Kind::Jump});
                // The next branch reads the anchor as its own beginning: "^..ab|c" with an anchor
                // length of 3 goes on with "^..c". Inside groups the anchor is empty.
                m_text.insert(m_position, anchor);
            }
        }
        for (const int exit : exits) {
            all.steps[exit].next = all.Size() - exit;
        }
        return all;
    }

    Fragment Branch() {
        if (m_text.size() >= kRegExpMaxSize) {
            return Fail(RegExpError::TooLong);
        }
        Fragment branch;
        while (!AtEnd() && !AtOneOf("|)")) {
            const Fragment piece = Piece();
            branch.Append(piece);
            branch.canBeEmpty &= piece.canBeEmpty;
        }
        return branch;
    }

    // An operator that follows another comes to Atom, which rejects it.
    Fragment Piece() {
        Fragment piece = Atom();
        if (!AtOneOf("*+?")) {
            return piece;
        }
        const char repetition = m_text[m_position++];
        if (repetition != '?') {
            // A body that takes no character could repeat forever without moving on, so "(a*)*"
            // and "^+" fail, while "(a*)?" passes.
            if (piece.canBeEmpty) {
                return Fail(RegExpError::BadRepetition);
            }
            piece.steps.push_back(Choice(-piece.Size(), 1));
        }
        if (repetition != '+') {
            // For "a*" the steps become Choice(1, 3), a, Choice(-1, 1). Both choices try the body
            // first, which makes the repetition greedy.
            piece.steps.insert(piece.steps.begin(), Choice(1, piece.Size() + 1));
            piece.canBeEmpty = true;
        }
        return piece;
    }

    Fragment Atom() {
        const char c = m_text[m_position++];
        switch (c) {
            case '^': return {{{Kind::LineStart}}};
            case '$': return {{{Kind::LineEnd}}};
            case '.': return OneOf(ByteSet().set());
            case '[': return Class();
            case '(': return Group();
            case '*':
            case '+':
            case '?': return Fail(RegExpError::BadRepetition);
            case '\\': return AtEnd() ? Fail(RegExpError::TrailingBackslash) : OneOf(ByteSet().set(Take()));
            default: return OneOf(ByteSet().set(static_cast<unsigned char>(c)));
        }
    }

    unsigned char Take() { return m_text[m_position++]; }

    Fragment Group() {
        // Numbered before the contents are read, so groups count by their opening parenthesis;
        // group 2 sets marks 4 and 5.
        const int number = m_groups++;
        if (number >= kRegExpGroups) {
            return Fail(RegExpError::TooManyGroups);
        }
        Fragment group = Alternatives({});
        group.steps.insert(group.steps.begin(), {Kind::Mark, 2 * number});
        group.steps.push_back({Kind::Mark, 2 * number + 1});
        return Skip(')') ? group : Fail(RegExpError::Unbalanced);
    }

    Fragment Class() {
        const bool negated = Skip('^');
        ByteSet members;
        unsigned previous = 0;
        // A ']' in first place is a member, as in "[]a]", and a backslash is an ordinary one.
        for (bool first = true; !AtEnd() && (first || !AtOneOf("]")); first = false) {
            unsigned last = Take();
            // In "[a-c]" the '-' makes a range from `previous`, a, to c; in first or last place it
            // stands for itself.
            const bool range = last == '-' && !first && !AtEnd() && !AtOneOf("]");
            const unsigned start = range ? previous : last;
            last = range ? Take() : last;
            if (start > last) {
                return Fail(RegExpError::BadRange);
            }
            for (unsigned member = start; member <= last; ++member) {
                members.set(member);
            }
            previous = last;
        }
        // Negated before OneOf evens out the case, so that "[^a]" shuts out A along with a.
        return Skip(']') ? OneOf(negated ? ~members : members) : Fail(RegExpError::Unbalanced);
    }

    // Case is settled here, so that the searched text needs no lower-cased copy.
    Fragment OneOf(ByteSet set) {
        for (int byte = 0; byte < 256 && !m_caseSensitive; ++byte) {
            if (IsAnsiUpper(static_cast<char>(byte))) {
                // A capital takes over the entry of its small letter, even when that clears it,
                // which is why the expression must come in lower case.
                set[byte] = set[static_cast<unsigned char>(AnsiLower(static_cast<char>(byte)))];
            }
        }
        m_program.sets.push_back(set);
        return {{{Kind::Character, static_cast<int>(m_program.sets.size()) - 1}}, false};
    }

    std::string m_text;
    std::string m_anchor;
    bool m_caseSensitive;
    std::size_t m_position = 0;
    int m_groups = 1;
    RegExpProgram m_program;
    std::optional<RegExpError> m_error;
};

}  // namespace

std::variant<RegExpProgram, RegExpError> CompileRegExp(std::string expression, bool caseSensitive,
                                                       std::size_t anchorLength) {
    return Compiler(std::move(expression), caseSensitive, anchorLength).Run();
}
