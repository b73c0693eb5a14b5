/*
 * Rewrites a text line by line into a new buffer whose lines keep to a width, then moves the
 * fields to where their characters have gone. WrapText first checks whether the text can stay as
 * it is; otherwise Wrapper::Run appends each source line, cut or continued, and Join decides
 * whether the output line stays open for the next one. Only characters taken from the source enter
 * the PositionMap, not added blanks and line feeds, so fields are translated after the whole run.
 */
#include "exportdriver/driver/wrap_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/strings.h"
#include "framework/line_iterator.h"
#include "platform/os/code_page.h"

namespace {

// Where the pieces of a text have gone in its wrapped form.
class PositionMap {
public:
    // Pieces come in source order and none is empty, so both `from` and Last() rise through the
    // list, which the two binary searches rely on.
    void Add(int from, int to, int length) {
        if (length > 0) {
            m_pieces.push_back({from, to, length});
        }
    }
    void DropLastCharacter() {
        if (!m_pieces.empty() && --m_pieces.back().length == 0) {
            m_pieces.pop_back();
        }
    }

    // A field shrinks to what is left of it, and goes when nothing is.
    void AdjustFields(LvTextTokens& fields) const {
        // `end` is the last character itself, not the one behind it. When "abcdef" is cut to 4 and
        // nothing follows, one piece of 0 to 3 is left: a field 2 to 5 becomes 2 to 3, while the
        // start of a field 4 to 5 gets -1 and the field goes.
        for (LvTextToken& field : fields) {
            field.start = AtOrBehind(field.start);
            field.end = AtOrBefore(field.end);
            if (field.HasQuotes()) {
                field.openQuote = AtOrBefore(field.openQuote);
                field.closeQuote = AtOrBefore(field.closeQuote);
            }
        }
        std::erase_if(fields, [](const LvTextToken& field) { return field.start < 0 || field.end < field.start; });
    }

private:
    struct Piece {
        int from;
        int to;
        int length;

        int Last() const { return from + length - 1; }
    };

    int AtOrBefore(int position) const {
        const auto behind = std::ranges::upper_bound(m_pieces, position, {}, &Piece::from);
        if (behind == m_pieces.begin()) {
            return -1;
        }
        const Piece& piece = *std::prev(behind);
        return piece.to + std::min(position, piece.Last()) - piece.from;
    }
    int AtOrBehind(int position) const {
        const auto piece = std::ranges::lower_bound(m_pieces, position, {}, &Piece::Last);
        return piece == m_pieces.end() ? -1 : piece->to + std::max(position - piece->from, 0);
    }

    std::vector<Piece> m_pieces;
};

// With the blanks before it and a hyphen that ends it.
int FirstWordLength(std::string_view line) {
    // A line of blanks alone counts in full. "  well-known" gives 7: two blanks, four letters and
    // the hyphen.
    const std::size_t end = line.find_first_of(" -", line.find_first_not_of(' '));
    return static_cast<int>(end == std::string_view::npos ? line.size() : end + (line[end] == '-' ? 1 : 0));
}

class Wrapper {
public:
    Wrapper(std::string_view text, const WrapOptions& options, PositionMap* map)
        : m_text(text), m_options(options), m_map(map) {
        m_output.reserve(text.size() + text.size() / 8);
    }

    void Run() {
        for (std::size_t start = 0; start < m_text.size();) {
            const std::string_view line = LineAt(start);
            start += line.size() + 1;
            const bool mayJoin = AppendLine(line) && m_options.wrap && m_options.joinLines && m_options.width > 0;
            if (!mayJoin || start >= m_text.size() || !Join(line, LineAt(start))) {
                EndLine();
            }
        }
    }

    std::string& Output() { return m_output; }
    int Lines() const { return m_lines; }

private:
    std::string_view LineAt(std::size_t start) const { return m_text.substr(start, m_text.find('\n', start) - start); }
    std::string_view OpenLine() const { return std::string_view(m_output).substr(m_lineStart); }
    int Room() const { return m_options.width - static_cast<int>(OpenLine().size()); }

    void Append(std::string_view piece) {
        if (m_map) {
            // The offset is a difference of pointers, so `piece` must be a view into m_text.
            m_map->Add(static_cast<int>(piece.data() - m_text.data()), static_cast<int>(m_output.size()),
                       static_cast<int>(piece.size()));
        }
        m_output += piece;
    }

    void EndLine() {
        m_output += '\n';
        m_lineStart = m_output.size();
        ++m_lines;
    }

    // Leaves the last output line open. False when that one is full.
    bool AppendLine(std::string_view rest) {
        while (m_options.width > 0 && std::ssize(rest) > Room()) {
            const std::size_t cut = m_options.wrap ? IterLinesOfChain::FindWrapPos(rest, Room()) : Room();
            Append(rest.substr(0, cut));
            rest = WithoutLeadingBlanks(rest.substr(cut));
            // When only blanks were left over, going on would end this line and leave an empty one
            // behind it.
            if (!m_options.wrap || rest.empty()) {
                return false;
            }
            EndLine();
        }
        Append(rest);
        return true;
    }

    // Prepares the open output line for `next` to continue it.
    bool Join(std::string_view previous, std::string_view next) {
        const char last = OpenLine().empty() ? '\0' : OpenLine().back();
        const int word = FirstWordLength(next);
        const bool endsSentence = last == '.' || last == '!' || last == '?';
        // `previous` is the source line, not the output line. With a sourceWidth of 60, a sentence
        // that fills 40 columns before "Die" ends a paragraph, as 3 < 20; one that fills 58 does
        // not, as 3 is not below 2.
        const bool endsParagraph = endsSentence && word < m_options.sourceWidth - std::ssize(previous);
        if (next.starts_with("- ") || last == ':' || endsParagraph) {
            return false;
        }
        const bool dividesWord = last == '-' && !next.empty() && IsAnsiLower(next.front());
        const bool needsBlank = !dividesWord && last != '\0' && !next.empty();
        // A dropped hyphen frees a column and a blank takes one: with 6 left, a word of 7 fits
        // after a hyphen, but only one of 5 after a blank. Tested before the output changes,
        // because after false the line is ended as it stands.
        if (word > Room() + (dividesWord ? 1 : 0) - (needsBlank ? 1 : 0)) {
            return false;
        }
        if (dividesWord) {
            // Output and map must lose the hyphen together ("Beton-" and "platte" give
            // "Betonplatte"), or a field ending on it would point at the wrong character.
            m_output.pop_back();
            if (m_map) {
                m_map->DropLastCharacter();
            }
        } else if (needsBlank) {
            m_output += ' ';
        }
        return true;
    }

    std::string_view m_text;
    WrapOptions m_options;
    PositionMap* m_map;  // null when there are no fields
    std::string m_output;
    std::size_t m_lineStart = 0;
    int m_lines = 0;
};

// The number of lines of a text that ends with a line feed, when none of them is longer than `width` (0: any).
std::optional<int> LinesWithin(std::string_view text, int width) {
    int lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find('\n', start);
        // A missing final line feed is refused too, since the full run is what adds it.
        if (end == text.npos || (width > 0 && std::ssize(text.substr(start, end - start)) > width)) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

int WrapText(chain& text, LvTextTokens& fields, const WrapOptions& options) {
    if (text.IsEmpty()) {
        return 0;
    }
    // Most texts are already as wanted: lines that fit, and no joining.
    const bool mayJoin = options.wrap && options.joinLines && options.width > 0;
    if (!mayJoin && (fields.empty() || options.width <= 0)) {
        if (const std::optional<int> lines = LinesWithin(text, options.width)) {
            return *lines;
        }
    }
    PositionMap map;
    Wrapper wrapper(text, options, fields.empty() ? nullptr : &map);
    wrapper.Run();
    map.AdjustFields(fields);
    // The wrapper reads `text` through a view, so it may be replaced only after Run.
    text = std::move(wrapper.Output());
    return wrapper.Lines();
}
