// Formatted text as paragraphs of runs: what RTF, GAEB markup and plain text are read into and written from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

enum class Script : std::uint8_t { Normal, Super, Sub };

// The formatting of a text that its plain form has no place for, as flags.
enum class Formatting : std::uint8_t { None = 0, Bold = 1, Italic = 2, Underline = 4, Table = 8, Picture = 16 };
constexpr std::size_t kFormattingKinds = 5;

constexpr Formatting operator|(Formatting left, Formatting right) {
    return static_cast<Formatting>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}
constexpr Formatting operator&(Formatting left, Formatting right) {
    return static_cast<Formatting>(static_cast<unsigned>(left) & static_cast<unsigned>(right));
}
constexpr Formatting& operator|=(Formatting& left, Formatting right) {
    return left = left | right;
}
constexpr bool Includes(Formatting formatting, Formatting kind) {
    return (formatting & kind) != Formatting::None;
}

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Only RTF sets the rest, for display.
    bool strikeOut = false;
    Script script = Script::Normal;
    std::uint16_t halfPoints = 0;  // 0: the default size
    std::int16_t font = -1;        // index into Document::fonts; -1: the default font
    std::int32_t color = -1;       // 0xRRGGBB; -1: the default colour

    // What every format of texts keeps: bold, italic, underlined.
    bool IsStyled() const { return bold || italic || underline; }
    bool operator==(const Style&) const = default;
};

struct Font {
    std::string name;  // Windows-1252
    bool fixedPitch = false;
};

enum class Alignment : std::uint8_t { Left, Right, Center, Justified };

// Lengths are twips (1/20 point).
struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    std::vector<int> tabStops;
};

// Who fills in a text completion; the values are the letters that GAEB uses.
enum class Party : char { Owner = 'A', Bidder = 'B' };

// A gap in a tender text, such as "Fabrikat '....' oder gleichwertig": caption, body and tail.
struct Completion {
    Party party = Party::Bidder;
    std::string label;  // the number: one to nine digits
};

enum class PictureFormat : std::uint8_t { Other, Jpeg, Png, Gif };

struct Picture {
    PictureFormat format = PictureFormat::Other;
    std::string bytes;  // empty for Other
    int width = 0;      // twips; 0 when unknown
    int height = 0;
};

// The four marks of a completion always come all, in this order, and within one paragraph.
enum class RunKind : std::uint8_t {
    Text,  // holds no control character but tabs
    LineBreak,
    PageBreak,
    Picture,
    CaptionStart,
    BodyStart,
    TailStart,
    CompletionEnd,
};

struct Run {
    RunKind kind = RunKind::Text;
    Style style;
    std::size_t index = 0;   // into Document::text, ::pictures or (CaptionStart) ::completions
    std::size_t length = 0;  // of a text
};

// A table row is a paragraph whose cells are separated by tabs.
struct Paragraph {
    ParagraphFormat format;
    std::size_t firstRun = 0;
    std::size_t runCount = 0;
    bool terminated = true;     // only the last paragraph may lack its paragraph mark
    bool endedByBreak = false;  // the mark stands for a line break of the source
};

struct Document {
    std::vector<Paragraph> paragraphs;
    std::vector<Run> runs;
    std::u16string text;
    std::vector<Completion> completions;
    std::vector<Picture> pictures;
    std::vector<Font> fonts;
    Formatting formatting = Formatting::None;  // what of it is more than characters, lines and completions

    bool IsEmpty() const { return paragraphs.empty(); }
    std::span<const Run> Runs(const Paragraph& paragraph) const {
        return std::span(runs).subspan(paragraph.firstRun, paragraph.runCount);
    }
    std::u16string_view Text(const Run& run) const { return std::u16string_view(text).substr(run.index, run.length); }
};

}  // namespace richtext
