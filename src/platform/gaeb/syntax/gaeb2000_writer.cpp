#include "platform/gaeb/syntax/gaeb2000_writer.h"

#include <cstring>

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

// The syntax has no escapes, so a text must not hold the marks that end a value or a block. RTF can spell their bracket
// another way; plain text gets a blank beside it.
std::string_view SpellingOfBracket(std::string_view text, std::size_t at, bool isRtf) {
    const bool endsValue = EqualsNoCase(text.substr(at + 1, 4), "end]");
    const bool endsBlock = at >= 4 && EqualsNoCase(text.substr(at - 4, 4), "#end");
    if (!endsValue && !endsBlock) {
        return "[";
    }
    if (isRtf) {
        return "\\'5b";
    }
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
            out.Put(kLineEnd);
            PutBlanks(isRtf ? 0 : depth, out);
        }
    }
    out.Put(text.substr(done));
}

void AppendElement(pugi::xml_node element, std::size_t depth, Output& out, const ByteSink& sink) {
    const pugi::xml_node first = element.first_child();
    const std::string_view name = element.name();
    PutBlanks(depth, out);
    if (IsCharacters(first)) {
        out.Put('[');
        out.Put(name);
        out.Put(']');
        const char* value = first.value();
        if (const std::string_view text = value; IsAscii(text)) {
            AppendText(text, depth, out);
        } else {
            AppendText(Utf8ToAnsi(text), depth, out);
        }
        out.Put("[end]");
        out.Put(kLineEnd);
        return;
    }
    out.Put("#begin[");
    out.Put(name);
    out.Put(']');
    out.Put(kLineEnd);
    for (const pugi::xml_node child : element.children()) {
        AppendElement(child, depth + 1, out, sink);
        out.FlushWhenFull(sink);
    }
    PutBlanks(depth, out);
    out.Put("#end[");
    out.Put(name);
    out.Put(']');
    out.Put(kLineEnd);
}

}  // namespace

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink) {
    std::string buffer;
    Output out(buffer);
    AppendElement(root, 0, out, sink);
    out.Flush(sink);
}

}  // namespace gaeb
