#include "platform/gaeb/syntax/gaeb2000_writer.h"

#include "platform/gaeb/gaeb_tree.h"
#include "platform/os/code_page.h"

namespace gaeb {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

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

void AppendText(std::string_view text, std::size_t depth, std::string& out) {
    // Blanks at the start of a line would be text in RTF.
    const bool isRtf = text.starts_with("{\\rtf");
    std::size_t done = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '[' && c != '\n' && c != '\r') {
            continue;
        }
        out.append(text.substr(done, at - done));
        done = at + 1;
        if (c == '[') {
            out.append(SpellingOfBracket(text, at, isRtf));
        } else if (c == '\n' || !text.substr(done).starts_with('\n')) {
            out.append(kLineEnd).append(isRtf ? 0 : depth, ' ');
        }
    }
    out.append(text.substr(done));
}

void AppendElement(pugi::xml_node element, std::size_t depth, std::string& out, const ByteSink& sink) {
    const pugi::xml_node first = element.first_child();
    out.append(depth, ' ');
    if (IsCharacters(first)) {
        out.append("[").append(element.name()).append("]");
        AppendText(Utf8ToAnsi(first.value()), depth, out);
        out.append("[end]").append(kLineEnd);
        return;
    }
    out.append("#begin[").append(element.name()).append("]").append(kLineEnd);
    for (const pugi::xml_node child : element.children()) {
        AppendElement(child, depth + 1, out, sink);
        FlushWhenFull(out, sink);
    }
    out.append(depth, ' ').append("#end[").append(element.name()).append("]").append(kLineEnd);
}

}  // namespace

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink) {
    std::string out;
    AppendElement(root, 0, out, sink);
    sink(out);
}

}  // namespace gaeb
