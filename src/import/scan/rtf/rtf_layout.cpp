/*
 * Turns RTF paragraphs and table rows into plain text lines in which one byte takes one column. A
 * paragraph goes through a ParagraphSetter as wide as the page's text area. For a row, merged
 * cells are first gathered into columns, each column is set by itself, and the columns are then
 * joined line by line. Page measures and indents come in twips and are converted by
 * RtfTwipsToColumns. The results are appended to the caller's lines.
 */
#include "import/scan/rtf/rtf_layout.h"

#include <algorithm>
#include <utility>

namespace {

using richtext::Alignment;

constexpr int kMinLineWidth = 10;
constexpr int kEdgelessCellWidth = 40;

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

// Leaves the first line of a text that is longer than the width in it, and returns the rest.
std::string SplitAtWrap(std::string& text, int width) {
    // The text must be longer than the width, as text[width] is read. A blank may stand right
    // behind the margin, but a hyphen must fit before it. "Beton-Wand" at width 8 splits into
    // "Beton-" and "Wand"; without a place to break, the cut is at the width itself.
    int cut = width;
    for (int index = width; index > 0; --index) {
        // A hyphen behind a blank is a minus sign and stays with its number.
        const bool isHyphen = text[index] == '-' && index < width && text[index - 1] != ' ';
        if (isHyphen || text[index] == ' ') {
            cut = isHyphen ? index + 1 : index;
            break;
        }
    }
    std::string rest = text.substr(std::min(text.find_first_not_of(' ', cut), text.size()));
    text.resize(cut);
    // A line of nothing but blanks becomes empty, since npos + 1 is 0. Wrap relies on that.
    text.resize(text.find_last_not_of(' ') + 1);
    return rest;
}

// Widens the gaps behind the column `from`, the left ones first.
void Justify(std::string& line, std::size_t from, int width) {
    const auto endsGap = [&](std::size_t index) {
        return index > from && line[index - 1] == ' ' && line[index] != ' ';
    };
    int gaps = 0;
    for (std::size_t index = 0; index < line.size(); ++index) {
        gaps += endsGap(index) ? 1 : 0;
    }
    const int missing = width - Length(line);
    if (gaps == 0 || missing <= 0) {
        return;
    }
    std::string wide;
    int gap = 0;
    for (std::size_t index = 0; index < line.size(); ++index) {
        if (endsGap(index)) {
            // "a b c" at width 8 lacks 3 blanks for 2 gaps: the first gets 2 more, the second 1.
            wide.append(missing / gaps + (gap++ < missing % gaps ? 1 : 0), ' ');
        }
        wide += line[index];
    }
    line = std::move(wide);
}

int AlignmentShift(Alignment alignment, int room) {
    return alignment == Alignment::Right ? room : alignment == Alignment::Center ? room / 2 : 0;
}

// Breaks one paragraph into lines of a given width.
class ParagraphSetter {
public:
    // A default tab of at least 1 keeps TabWidth from dividing by zero. The format and the lines
    // are held by reference, and the first-line state makes a setter good for one paragraph.
    ParagraphSetter(const RtfParagraphFormat& format, int textWidth, int defaultTab, RtfLines& lines)
        : m_format(format), m_textWidth(textWidth), m_defaultTab(std::max(defaultTab, 1)), m_lines(lines) {}

    void Set(std::string_view text) {
        int width = LineWidth();
        for (const char character : text) {
            if (character == '\n') {
                EndLine();
                width = LineWidth();
            } else if (character == '\t') {
                // A tab does not wrap by itself; the next character does. Once past the margin,
                // further tabs add a single blank.
                m_line.append(Length(m_line) > width ? 1 : TabWidth(), ' ');
                m_afterTab = m_line.size();
            } else if (character != ' ' || !m_justWrapped) {
                m_line += character;
                m_justWrapped = false;
                // The width is taken anew after each wrap because the first-line indent no longer
                // applies. The rest can be too long again if the further lines are narrower.
                for (; Length(m_line) > width; width = LineWidth()) {
                    Wrap(width);
                }
            }
        }
        EndLine();
    }

private:
    int LeftIndent() const { return m_format.leftIndent + (m_firstLine ? m_format.firstLineIndent : 0); }

    int LineWidth() const {
        const int width = m_textWidth - RtfTwipsToColumns(std::max(LeftIndent(), 0) + m_format.rightIndent);
        // Wide indents leave at least 10 columns, or the whole text width in a cell narrower than
        // that.
        return std::max(width, std::min(kMinLineWidth, m_textWidth));
    }

    int TabWidth() const {
        const int column = Length(m_line);
        const std::span stops(m_format.tabColumns.data(), m_format.tabCount);
        const auto stop = std::ranges::find_if(stops, [column](int candidate) { return candidate > column; });
        // The first stop behind the column counts, so the stops must be in ascending order.
        // Without one, column 5 with a default tab of 4 goes to 8.
        const int target = stop != stops.end() ? *stop : (column / m_defaultTab + 1) * m_defaultTab;
        const int hangingIndent = RtfTwipsToColumns(m_format.leftIndent);
        // The left indent acts as one more stop when it comes before the target. The result is at
        // least 1.
        return (hangingIndent > column && hangingIndent < target ? hangingIndent : target) - column;
    }

    void Wrap(int width) {
        std::string rest = SplitAtWrap(m_line, width);
        const bool hasText = !m_line.empty();
        // If only blanks stood before the break, no empty line is put out for them.
        if (hasText) {
            FinishLine(true);
        }
        m_line = std::move(rest);
        m_justWrapped = hasText && m_line.empty();
    }

    // A line that ended exactly at the margin leaves nothing for a further one.
    void EndLine() {
        // An empty paragraph still gives one empty line, because the flag is not set then.
        if (!std::exchange(m_justWrapped, false) || !m_line.empty()) {
            FinishLine(false);
        }
    }

    void FinishLine(bool wrapped) {
        const int offset = std::max(RtfTwipsToColumns(LeftIndent()), 0);
        const int free = m_textWidth - offset - RtfTwipsToColumns(m_format.rightIndent);
        // The last line of a paragraph is not stretched. Gaps up to the last tab keep their width,
        // so that tabbed text stays in its column.
        if (wrapped && m_format.alignment == Alignment::Justified) {
            Justify(m_line, std::max(m_afterTab, m_line.find_first_not_of(' ')), free);
        }
        const int blanks = offset + AlignmentShift(m_format.alignment, free - Length(m_line));
        // A line that would be pushed over the text width stays at the left edge.
        if (!m_line.empty() && blanks > 0 && blanks + Length(m_line) <= m_textWidth) {
            m_line.insert(0, blanks, ' ');
        }
        m_lines.push_back(std::exchange(m_line, {}));
        // Cleared only now, since LeftIndent above still needs it for this line.
        m_firstLine = false;
        m_afterTab = 0;
    }

    const RtfParagraphFormat& m_format;
    int m_textWidth;
    int m_defaultTab;
    RtfLines& m_lines;
    std::string m_line;
    std::size_t m_afterTab = 0;
    bool m_firstLine = true;
    bool m_justWrapped = false;
};

struct Column {
    int width = 0;
    RtfLines lines;
};

// A cell keeps the alignment of its paragraphs, but neither indents nor tab stops.
void SetCell(const RtfCell& cell, int width, RtfLines& lines) {
    for (const RtfParagraph& paragraph : cell) {
        const Alignment alignment = paragraph.format.alignment;
        const RtfParagraphFormat format{.alignment = alignment == Alignment::Justified ? Alignment::Left : alignment};
        // With a default tab of 1, a tab in a cell becomes a single blank.
        ParagraphSetter(format, width, 1, lines).Set(paragraph.text);
    }
}

Column SetColumn(std::span<const RtfCell> cells, int width) {
    Column column{.width = width};
    for (const RtfCell& cell : cells) {
        // Setting such a cell would add a blank line to the column.
        const bool isEmpty = cell.size() == 1 && cell.front().text.empty();
        if (!isEmpty) {
            SetCell(cell, width > 0 ? width : kEdgelessCellWidth, column.lines);
        }
    }
    if (width == 0) {
        for (const std::string& line : column.lines) {
            // A column without an edge becomes as wide as its longest line plus a blank before the
            // next column.
            column.width = std::max(column.width, Length(line) + 1);
        }
    }
    return column;
}

std::vector<Column> SetColumns(std::span<const RtfCell> cells, std::span<const RtfCellFormat> formats) {
    std::vector<Column> columns;
    int edge = 0;
    for (std::size_t first = 0, next = 0; first < cells.size(); first = next) {
        int width = 0;
        do {
            // An edge that does not lie beyond the last one adds no width. A cell without a format
            // adds none either, and a group left at 0 is set as edgeless.
            if (next < formats.size() && formats[next].rightEdge > edge) {
                width += RtfTwipsToColumns(formats[next].rightEdge - edge);
                edge = formats[next].rightEdge;
            }
            ++next;
        } while (next < std::min(cells.size(), formats.size()) && formats[next].mergedIntoPrevious);
        columns.push_back(SetColumn(cells.subspan(first, next - first), width));
    }
    return columns;
}

}  // namespace

int RtfTwipsToColumns(int twips) {
    constexpr double kDotsPerInch = 96;
    // 1240 twips make 12 columns. The fraction is dropped, so 1000 twips make 9.
    return static_cast<int>(twips * kDotsPerInch * 0.125 / 1240);
}

void LayOutRtfParagraph(const RtfParagraph& paragraph, const RtfPage& page, RtfLines& lines) {
    const int twips = std::min(page.paperWidth - page.leftMargin - page.rightMargin, kRtfMaxTwips);
    // Margins wider than the paper give a negative width, which is raised to 10 columns.
    const int textWidth = std::max(RtfTwipsToColumns(twips), kMinLineWidth);
    ParagraphSetter(paragraph.format, textWidth, RtfTwipsToColumns(page.defaultTab), lines).Set(paragraph.text);
}

void LayOutRtfRow(std::span<const RtfCell> cells, std::span<const RtfCellFormat> formats, RtfLines& lines) {
    const std::vector<Column> columns = SetColumns(cells, formats);
    // A row whose cells are all empty still takes one line.
    std::size_t height = 1;
    for (const Column& column : columns) {
        height = std::max(height, column.lines.size());
    }
    for (std::size_t row = 0; row < height; ++row) {
        std::string& line = lines.emplace_back();
        std::size_t start = 0;
        for (const Column& column : columns) {
            if (row < column.lines.size() && !column.lines[row].empty()) {
                // Padding is added only in front of text, so an empty cell at the end of a row
                // leaves no trailing blanks.
                line.resize(start, ' ');
                line += column.lines[row];
            }
            start += column.width;
        }
    }
}
