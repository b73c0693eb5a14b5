/*
 * Keeps the text of a record as one string, with a second string giving the kind of each character
 * and a table of lines pointing into both. Reading moves a cursor through that table and produces
 * output lines of a requested width, wrapping and joining where the request says so. Lines wanted
 * whole are copied in one go, the others character by character. How far the reading got in each
 * line is noted there, and this count is what later turns the consumed text into short text, so
 * that step must follow a reading and come before the next rewind.
 */
#include "export/records/record_text.h"

#include <algorithm>
#include <utility>

#include "platform/os/trim.h"

namespace {

constexpr bool EndsSentence(char c) {
    return c == '.' || c == '!' || c == '?';
}

// Up to a blank, or up to and including a hyphen.
std::size_t FirstWordLength(std::string_view text) {
    // A hyphen belongs to the word before it: "Stahl-Rohr" gives 6 and "Rohr DN" gives 4. A text
    // that begins with a blank gives 0.
    const std::size_t end = text.find_first_of(" -");
    if (end == text.npos) {
        return text.size();
    }
    return text[end] == '-' ? end + 1 : end;
}

}  // namespace

void RecordText::Clear() {
    m_text.clear();
    m_kinds.clear();
    m_lines.clear();
    Rewind();
}

void RecordText::AddRun(int lineNo, std::string_view text, ScanExpTextKind kind) {
    // Only the last line is compared, so the runs of a line must come one after another; going
    // back to an earlier number would open a second entry for it.
    if (m_lines.empty() || m_lines.back().lineNo != lineNo) {
        m_lines.push_back({.lineNo = lineNo, .begin = m_text.size()});
    }
    m_text += text;
    // One kind per character keeps both strings equally long, which IsWanted relies on when it
    // uses a text position as index.
    m_kinds.append(text.size(), static_cast<char>(kind));
    m_lines.back().end = m_text.size();
    m_lines.back().kinds |= static_cast<char>(kind);
}

bool RecordText::ReadLine(const ScanExpTextRequest& request, bool first, chain& line) {
    if (first) {
        Rewind();
    }
    if (m_line >= m_lines.size() || request.width <= 0) {
        return false;
    }
    std::string& output = line.Empty().Str();
    m_break = {};
    for (;;) {
        // CopyAtOnce changes nothing when it refuses, so CopyCharacters starts from the same
        // place. When both answer false, the output is full and the line has text left.
        if (!CopyAtOnce(request, output) && !CopyCharacters(request, output)) {
            if (request.wrap) {
                WrapAtWord(output);
            } else {
                // The cut-off rest is skipped but not counted as consumed, so it can still be told
                // apart from text that was read.
                NextLine();
            }
            break;
        }
        NextLine();
        if (!request.wrap || !request.joinLines || !JoinNextLine(request, output)) {
            break;
        }
    }
    line.BlanksCut();
    return true;
}

bool RecordText::AppendWholeLines(const ScanExpTextRequest& request, int maxLines, std::string& text) {
    if (request.width <= 0) {
        return false;
    }
    Rewind();
    const std::size_t start = text.size();
    // Only lines that add text count towards the limit, so blank lines and lines of another kind
    // are passed for free. A limit of 0 or less means none.
    for (int count = 0; m_line < m_lines.size() && (maxLines <= 0 || count < maxLines); NextLine()) {
        const Line& line = m_lines[m_line];
        if ((line.kinds & static_cast<char>(request.kind)) != 0) {
            const std::string_view whole(m_text.data() + line.begin, line.end - line.begin);
            if (!IsTakenAsItIs(line, whole, request)) {
                // The caller's text gets back its old length, so a refusal halfway leaves no
                // partial result behind.
                text.resize(start);
                return false;
            }
            if (const std::string_view trimmed = WithoutTrailingBlanks(whole); !trimmed.empty()) {
                text.append(trimmed).push_back('\n');
                ++count;
            }
        }
        // Has to come before the loop's NextLine, because it writes to the line the cursor stands
        // on.
        ConsumeUpTo(line.end);
    }
    return true;
}

// A line after the first one goes into the short text whole or not at all: words taken from the start of a line would
// leave the long text to begin in the middle of a sentence.
void RecordText::TakeConsumedAsShortText() {
    constexpr char kShort = static_cast<char>(ScanExpTextKind::Short);
    for (Line& line : m_lines) {
        const std::string_view rest(&m_text[line.begin + line.consumed], line.end - line.begin - line.consumed);
        // If 18 of 30 characters of the second line were read and the rest is not blank, the line
        // counts as unread. The first line may be split, and a rest of mere blanks does no harm.
        if (&line != &m_lines.front() && rest.find_first_not_of(' ') != rest.npos) {
            line.consumed = 0;
        }
        if (line.consumed > 0) {
            std::fill_n(&m_kinds[line.begin], line.consumed, kShort);
            // A line read to its end is purely short; a split one keeps its old bits and gains the
            // short one.
            line.kinds = line.consumed == line.end - line.begin ? kShort : static_cast<char>(line.kinds | kShort);
        }
    }
}

void RecordText::Rewind() {
    m_line = 0;
    m_position = 0;
    for (Line& line : m_lines) {
        line.consumed = 0;
    }
}

void RecordText::NextLine() {
    // The end of a line is also the beginning of the next, since runs are appended without a gap.
    // The consumed count stays as it is.
    m_position = m_lines[m_line++].end;
}

void RecordText::ConsumeUpTo(std::size_t position) {
    m_position = position;
    m_lines[m_line].consumed = position - m_lines[m_line].begin;
}

// Most lines are wanted either whole or not at all, and need no look at their characters.
bool RecordText::IsTakenAsItIs(const Line& line, std::string_view rest, const ScanExpTextRequest& request) const {
    return (line.kinds & static_cast<char>(request.kind)) == line.kinds && !request.joinLines &&
           std::ssize(rest) <= request.width && !(request.reduceBlanks && rest.find("  ") != rest.npos);
}

bool RecordText::CopyAtOnce(const ScanExpTextRequest& request, std::string& output) {
    const Line& line = m_lines[m_line];
    if ((line.kinds & static_cast<char>(request.kind)) != 0) {
        const std::string_view rest(m_text.data() + m_position, line.end - m_position);
        if (!IsTakenAsItIs(line, rest, request)) {
            return false;
        }
        // Measuring the rest alone is enough: several lines meet in one output only when joining
        // is on, and then IsTakenAsItIs refuses.
        output += rest;
    }
    ConsumeUpTo(line.end);
    return true;
}

// False when the output is full before the line ends.
bool RecordText::CopyCharacters(const ScanExpTextRequest& request, std::string& output) {
    const std::size_t end = m_lines[m_line].end;
    std::size_t position = m_position;
    bool afterWanted = false;
    for (; position < end; ++position) {
        const char c = m_text[position];
        const bool isFull = std::ssize(output) >= request.width;
        if (!IsWanted(position, request.kind)) {
            // Two pieces of short text in one line are two words.
            if (std::exchange(afterWanted, false) && request.kind == ScanExpTextKind::Short) {
                if (!isFull && output.back() != ' ') {
                    output += ' ';
                }
                m_break = {output.size(), m_line, position};
            }
            continue;
        }
        if (isFull) {
            // Only a further wanted character stops the copying, so a text of exactly the
            // requested width still reaches the end of its line.
            break;
        }
        output += c;
        afterWanted = true;
        while (c == ' ' && request.reduceBlanks && position + 1 < end && m_text[position + 1] == ' ') {
            ++position;
        }
        if (c == ' ' || c == '-') {
            // The blank or hyphen stays in front of the break. With width 10, "Rohr aus Stahl"
            // fills up as "Rohr aus S"; the break at 9 lets WrapAtWord shorten that to "Rohr aus "
            // and read on from "Stahl".
            m_break = {output.size(), m_line, position + 1};
        }
    }
    ConsumeUpTo(position);
    return position == end;
}

// A word that fills the whole output is cut where it is.
void RecordText::WrapAtWord(std::string& output) {
    if (m_text[m_position] == ' ') {
        // The last word ended exactly at the width, so nothing is taken back and only the blanks
        // are skipped. The search may run past the line, hence the limit.
        ConsumeUpTo(std::min(m_text.find_first_not_of(' ', m_position), m_lines[m_line].end));
    } else if (m_break.outputLength > 0) {
        output.resize(m_break.outputLength);
        // The break can lie in an earlier line that was joined; the lines after it become unread
        // again.
        for (; m_line > m_break.line; --m_line) {
            m_lines[m_line].consumed = 0;
        }
        ConsumeUpTo(m_break.position);
    }
    // Without this step the next call would find nothing left in the line and return an empty one.
    if (m_position == m_lines[m_line].end) {
        NextLine();
    }
}

// The reading stands at the start of the line that is to be joined.
bool RecordText::JoinNextLine(const ScanExpTextRequest& request, std::string& output) {
    if (m_line >= m_lines.size()) {
        return false;
    }
    const Line& next = m_lines[m_line];
    // Answering true without touching the output lets the next turn of the loop skip an unwanted
    // line, or start with this one.
    if ((next.kinds & static_cast<char>(request.kind)) == 0 || output.empty()) {
        return true;
    }
    std::size_t start = next.begin;
    while (start + 1 < next.end && !IsWanted(start, request.kind)) {
        ++start;
    }
    const std::string_view text(m_text.data() + start, next.end - start);
    const int word = static_cast<int>(FirstWordLength(text));
    const char last = output.back();
    const bool isDivided = last == '-' && text.front() >= 'a' && text.front() <= 'z';
    // Dropping the hyphen shortens the output by one, a blank lengthens it: "Stahl-" and "beton"
    // need 6 - 1 + 5 = 10 places.
    const int growth = isDivided ? -1 : 1;

    // Had the paragraph gone on behind the full stop, its next word would have been put on that line.
    const Line& previous = m_lines[m_line - 1];
    // With a text width of 55 and a previous line of 40, there were 15 places left: a next word of
    // 10 would have fitted, so the paragraph ended there, while one of 15 or more proves nothing.
    const bool endsParagraph =
        EndsSentence(last) && word < m_textWidth - static_cast<int>(previous.end - previous.begin);
    if (std::ssize(output) + growth + word > request.width || last == ':' || endsParagraph) {
        return false;
    }
    if (isDivided) {
        output.pop_back();
        // The old break may count the hyphen just removed, and wrapping there would cut into the
        // joined word.
        m_break = {};
    } else if (last != ' ') {
        output += ' ';
        m_break = {output.size(), m_line, m_position};
    }
    return true;
}
