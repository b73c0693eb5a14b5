#include "platform/gaeb/syntax/xml_indentation.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/os/tree_memory.h"

namespace gaeb {
namespace {

constexpr std::size_t kNone = std::string::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// As the parser begins a name.
bool StartsName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// One pass over the text, which moves what stays down over what goes and marks the lines as it passes them. It follows
// the markup as the parser does as long as the parser takes it; the parser stops at the first fault, and so nothing
// that this pass does behind it counts.
class IndentationDropper {
public:
    explicit IndentationDropper(os::MappedText& text) : m_text(text), m_data(text.data()), m_size(text.size()) {}

    GaebLineIndex Run() {
        m_index.Mark(0, {.line = 1, .column = 1});
        // Whether the markup before `at` made an element or CDATA, or opened an element, so that a run there follows
        // no other text: comments and instructions leave no node, so that runs around them are next to each other.
        bool followsTag = false;
        for (std::size_t at = 0;;) {
            const void* found = std::memchr(m_data + at, '<', m_size - at);
            if (!found) {
                break;
            }
            const std::size_t open = static_cast<const char*>(found) - m_data;
            if (LineBreaks breaks; followsTag && open > at && !m_inSpan.empty() && !m_inSpan.back() &&
                                   !EndsTheText(open) && BreaksLineAlone(at, open, breaks)) {
                Drop(at, open, breaks);
            }
            at = MarkupEnd(open, followsTag);
            if (at == kNone) {
                break;
            }
        }
        Move(m_size);
        const std::size_t capacity = m_text.capacity();
        m_text.resize(m_written);
        GiveBackRest(capacity);
        m_index.Finish();
        return std::move(m_index);
    }

private:
    // Just behind the markup that starts at `open`; kNone where the pass cannot follow the parser any further.
    std::size_t MarkupEnd(std::size_t open, bool& followsTag) {
        const char kind = open + 1 < m_size ? m_data[open + 1] : '\0';
        followsTag = true;
        if (kind == '/') {
            if (m_inSpan.empty()) {
                return kNone;
            }
            m_inSpan.pop_back();
            return Behind(">", open + 2);
        }
        if (kind == '!' && StartsWith(open, "<!--")) {
            followsTag = false;
            return Behind("-->", open + 4);
        }
        if (kind == '!' && StartsWith(open, "<![CDATA[")) {
            return Behind("]]>", open + 9);
        }
        if (kind == '?') {
            followsTag = false;
            return Behind("?>", open + 2);
        }
        if (!StartsName(kind)) {
            return kNone;  // a document type declaration among them, whose nesting this pass does not follow
        }
        const std::size_t end = StartTagEnd(open + 1);
        if (end != kNone && m_data[end - 2] != '/') {
            m_inSpan.push_back(IsSpan(open + 1));
        }
        return end;
    }

    // Quoted values may hold a closing bracket.
    std::size_t StartTagEnd(std::size_t at) const {
        for (; at < m_size; ++at) {
            const char c = m_data[at];
            if (c == '>') {
                return at + 1;
            }
            if (c == '"' || c == '\'') {
                const void* quote = std::memchr(m_data + at + 1, c, m_size - at - 1);
                if (!quote) {
                    return kNone;
                }
                at = static_cast<const char*>(quote) - m_data;
            }
        }
        return kNone;
    }

    bool IsSpan(std::size_t name) const {
        return name + 4 < m_size && std::memcmp(m_data + name, "span", 4) == 0 &&
               (IsSpace(m_data[name + 4]) || m_data[name + 4] == '/' || m_data[name + 4] == '>');
    }

    bool StartsWith(std::size_t at, std::string_view markup) const {
        return std::string_view(m_data + at, m_size - at).starts_with(markup);
    }

    std::size_t Behind(std::string_view markup, std::size_t from) const {
        if (from > m_size) {
            return kNone;
        }
        const std::size_t found = std::string_view(m_data, m_size).find(markup, from);
        return found == kNone ? kNone : found + markup.size();
    }

    // Whether the bracket is the last character or the one before it, or a null character follows it. The parser
    // reads such a bracket as the end of the text where it follows a text, and as a fault of markup elsewhere.
    bool EndsTheText(std::size_t open) const { return open + 2 >= m_size || m_data[open + 1] == '\0'; }

    struct LineBreaks {
        int count = 0;              // of line feeds
        std::size_t lastStart = 0;  // of the line after the last of them
        bool any = false;           // a carriage return alone breaks the line too, once the parser has read it
    };

    // Whether the run is white space alone that breaks the line. Indentation is mostly blanks, eight at a time.
    bool BreaksLineAlone(std::size_t begin, std::size_t end, LineBreaks& breaks) const {
        constexpr std::uint64_t kBlanks = 0x2020202020202020;
        for (std::size_t at = begin; at < end;) {
            std::uint64_t eight = 0;
            if (at + 8 <= end) {
                std::memcpy(&eight, m_data + at, 8);
            }
            if (eight == kBlanks) {
                at += 8;
                continue;
            }
            switch (m_data[at++]) {
                case ' ':
                case '\t': break;
                case '\n':
                    ++breaks.count;
                    breaks.lastStart = at;
                    breaks.any = true;
                    break;
                case '\r': breaks.any = true; break;
                default: return false;
            }
        }
        return breaks.any;
    }

    void Drop(std::size_t begin, std::size_t end, const LineBreaks& breaks) {
        Move(begin);
        if (breaks.count > 0) {
            m_line += breaks.count;
            m_lineStart = breaks.lastStart;
        }
        m_index.Mark(m_written, {.line = m_line, .column = static_cast<int>(end - m_lineStart + 1)});
        m_kept = end;
    }

    // Moves what stays up to `end` to its place, and marks each line that begins in it.
    void Move(std::size_t end) {
        const std::size_t length = end - m_kept;
        const char* const stop = m_data + end;
        for (const char* at = m_data + m_kept; at < stop;) {
            const void* found = std::memchr(at, '\n', static_cast<std::size_t>(stop - at));
            if (!found) {
                break;
            }
            at = static_cast<const char*>(found) + 1;
            m_lineStart = static_cast<std::size_t>(at - m_data);
            m_index.Mark(m_written + (m_lineStart - m_kept), {.line = ++m_line, .column = 1});
        }
        if (m_written != m_kept) {
            std::memmove(m_data + m_written, m_data + m_kept, length);
        }
        m_written += length;
        m_kept = end;
    }

    // The whole pages that the text no longer reaches go back to the system; the text keeps its memory.
    void GiveBackRest(std::size_t capacity) const {
        const auto address = reinterpret_cast<std::uintptr_t>(m_data);
        const std::size_t page = os::SystemPageSize();
        const std::uintptr_t from = (address + m_written + 1 + page - 1) / page * page;
        const std::uintptr_t to = (address + capacity) / page * page;
        if (from < to) {
            os::GiveBackPages(reinterpret_cast<char*>(from), to - from);
        }
    }

    os::MappedText& m_text;
    char* const m_data;
    const std::size_t m_size;
    std::size_t m_kept = 0;     // where what is not yet moved begins
    std::size_t m_written = 0;  // where it goes
    int m_line = 1;
    std::size_t m_lineStart = 0;  // in the text as it was
    std::vector<bool> m_inSpan;   // for each open element, whether it is a span
    GaebLineIndex m_index;
};

// Whether the text breaks its lines at least once in so many bytes. Each run to drop breaks the line, so a text of
// long lines has too few of them to make their nodes worth a pass of its own.
bool HasShortLines(std::string_view text) {
    constexpr std::size_t kLongLine = 256;
    std::size_t wanted = text.size() / kLongLine + 1;
    for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) {
        if (--wanted == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

GaebLineIndex DropIndentationRuns(os::MappedText& text) {
    if (!HasShortLines(text)) {
        return GaebLineIndex(text);
    }
    return IndentationDropper(text).Run();
}

}  // namespace gaeb
