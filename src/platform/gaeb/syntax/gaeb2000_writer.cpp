/*
 * Turns a pugixml tree into GAEB 2000 text, collected in a buffer that goes to the sink in large
 * pieces. An element whose first child is characters becomes a value on that child's text; other
 * elements become blocks with their children one level deeper, and processing instructions pass
 * through unchanged. One recursive writer serves both ways in: a whole document runs it once from
 * the root, while the piece writer keeps it between calls, so a block can be closed long after it
 * was begun. Output must end with a flush, since nothing else hands over the last bytes.
 */
#include "platform/gaeb/syntax/gaeb2000_writer.h"

#include <cstring>
#include <memory>
#include <utility>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/os/code_page.h"

namespace gaeb {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void PutBlanks(std::size_t count, Output& out) {
    constexpr std::string_view kBlanks = "                                                                ";
    for (; count > kBlanks.size(); count -= kBlanks.size()) {
        out.Put(kBlanks);
    }
    out.Put(kBlanks.substr(0, count));
}

// The syntax has no escapes, so a text must not hold the marks that end a value or begin or end a block. RTF can spell
// their bracket another way; plain text gets a blank beside it.
std::string_view SpellingOfBracket(std::string_view text, std::size_t at, bool isRtf) {
    // `substr` shortens itself at the end of the text, but looking back needs the check on `at`
    // first, as the unsigned subtraction would wrap.
    const bool endsValue = EqualsNoCase(text.substr(at + 1, 4), "end]");
    const bool endsBlock = (at >= 4 && EqualsNoCase(text.substr(at - 4, 4), "#end")) ||
                           (at >= 6 && EqualsNoCase(text.substr(at - 6, 6), "#begin"));
    if (!endsValue && !endsBlock) {
        return "[";
    }
    if (isRtf) {
        return "\\'5b";
    }
    // `[end]` becomes `[ end]` and `#end[` becomes `#end [`; `#end[end]` matches both tests and
    // needs both blanks, `#end [ end]`.
    return !endsBlock ? "[ " : endsValue ? " [ " : " [";
}

// The text ends at a NUL, which lets the C library find the next mark in large steps.
void AppendText(std::string_view text, std::size_t depth, Output& out) {
    // Blanks at the start of a line would be text in RTF.
    const bool isRtf = text.starts_with("{\\rtf");
    std::size_t done = 0;
    for (std::size_t at = std::strcspn(text.data(), "[\r\n"); at < text.size();
         at += 1 + std::strcspn(text.data() + at + 1, "[\r\n")) {
        const char c = text[at];
        if (c != '[' && c != '\n' && c != '\r') {
            continue;  // a NUL within the text
        }
        out.Put(text.substr(done, at - done));
        done = at + 1;
        if (c == '[') {
            out.Put(SpellingOfBracket(text, at, isRtf));
        } else if (c == '\n' || !text.substr(done).starts_with('\n')) {
            // CR LF gets here once: its CR writes nothing and the LF then ends the line. A lone CR
            // or LF also comes out as CR LF.
            out.Put(kLineEnd);
            PutBlanks(isRtf ? 0 : depth, out);
        }
    }
    out.Put(text.substr(done));
}

class Writer {
public:
    Writer(const ByteSink& sink, const Splice* splice) : m_sink(sink), m_splice(splice) {}

    void Append(pugi::xml_node element, std::size_t depth) {
        if (element.type() == pugi::node_pi) {
            PutComposed(element.value());
            return;
        }
        const pugi::xml_node first = element.first_child();
        const std::string_view name = element.name();
        if (IsCharacters(first)) {
            // ASCII has the same bytes in UTF-8 and Windows-1252, so such text is written straight
            // from the tree without a converted copy.
            if (const std::string_view text = first.value(); IsAscii(text)) {
                PutGaeb2000Value(name, text, depth, m_out);
            } else {
                PutGaeb2000Value(name, Utf8ToAnsi(text), depth, m_out);
            }
            return;
        }
        PutGaeb2000Begin(name, depth, m_out);
        const bool isSpliced = m_splice && element == m_splice->element;
        if (isSpliced) {
            if (m_splice->head) {
                Append(m_splice->head, depth + 1);
            }
            // The splice writes to the sink directly, so the block's begin line and the head must
            // leave the buffer first or they would land behind its bytes.
            m_out.Flush(m_sink);
            m_splice->write(m_sink);
        }
        for (const pugi::xml_node child : element.children()) {
            // The head already stands before the spliced bytes and would otherwise appear twice.
            if (!isSpliced || child != m_splice->head) {
                Append(child, depth + 1);
                m_out.FlushWhenFull(m_sink);
            }
        }
        PutGaeb2000End(name, depth, m_out);
    }

    void Begin(pugi::xml_node element, std::size_t depth) { PutGaeb2000Begin(element.name(), depth, m_out); }

    void End(pugi::xml_node element, std::size_t depth) {
        PutGaeb2000End(element.name(), depth, m_out);
        m_out.FlushWhenFull(m_sink);
    }

    void Flush() { m_out.Flush(m_sink); }

private:
    // Composed by the exporter (GaebNode::AddComposed). A large piece goes on as it stands, without a copy.
    void PutComposed(std::string_view bytes) {
        constexpr std::size_t kLargePiece = 64 * 1024;
        if (bytes.size() < kLargePiece) {
            m_out.Put(bytes);
            return;
        }
        // What was buffered earlier must reach the sink before the piece that bypasses the buffer.
        m_out.Flush(m_sink);
        m_sink(bytes);
    }

    // Borrowed, not copied: the sink must outlive the writer.
    const ByteSink& m_sink;
    const Splice* m_splice;
    std::string m_buffer;
    // Declared after the buffer because it reads the string's size when constructed and resizes
    // the string when destroyed.
    Output m_out{m_buffer};
};

// The file has no order of its own: children are written as the tree holds them.
class Gaeb2000Pieces final : public PieceWriter {
public:
    // The writer refers to the member, not to the parameter, which is moved from and gone after
    // construction.
    explicit Gaeb2000Pieces(ByteSink sink) : m_sink(std::move(sink)), m_writer(m_sink, nullptr) {}

    void ChildrenInOrder(pugi::xml_node parent, std::size_t /*depth*/, std::vector<pugi::xml_node>& children) override {
        for (const pugi::xml_node child : parent.children()) {
            children.push_back(child);
        }
    }

    void Whole(pugi::xml_node element, std::size_t depth) override { m_writer.Append(element, depth); }
    void Start(pugi::xml_node element, std::size_t depth) override { m_writer.Begin(element, depth); }
    void End(pugi::xml_node element, std::size_t depth) override { m_writer.End(element, depth); }
    void Flush() override { m_writer.Flush(); }

private:
    // Must stay ahead of `m_writer`, which holds a reference to it.
    ByteSink m_sink;
    Writer m_writer;
};

}  // namespace

void PutGaeb2000Value(std::string_view name, std::string_view ansiText, std::size_t depth, Output& out) {
    PutBlanks(depth, out);
    out.Put('[');
    out.Put(name);
    out.Put(']');
    // At depth 1, `a`, LF, `b` gives ` [Key]a` and then ` b[end]`: further lines of plain text are
    // indented like the first.
    AppendText(ansiText, depth, out);
    out.Put("[end]");
    out.Put(kLineEnd);
}

void PutGaeb2000Begin(std::string_view name, std::size_t depth, Output& out) {
    PutBlanks(depth, out);
    out.Put("#begin[");
    out.Put(name);
    out.Put(']');
    out.Put(kLineEnd);
}

void PutGaeb2000End(std::string_view name, std::size_t depth, Output& out) {
    PutBlanks(depth, out);
    out.Put("#end[");
    out.Put(name);
    out.Put(']');
    out.Put(kLineEnd);
}

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink, const Splice* splice) {
    Writer writer(sink, splice);
    writer.Append(root, 0);
    // `Append` passes on only full buffers, so a small document reaches the sink here for the
    // first time.
    writer.Flush();
}

std::unique_ptr<PieceWriter> MakeGaeb2000PieceWriter(ByteSink sink) {
    return std::make_unique<Gaeb2000Pieces>(std::move(sink));
}

}  // namespace gaeb
