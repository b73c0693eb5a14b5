#pragma once

#include <algorithm>
#include <string_view>

// Calls visit(line, isLast) without copying the text. A line feed at the very end starts no further line.
template <class Text, class Visit>
void ForEachLineOf(Text text, Visit visit) {
    while (!text.empty()) {
        Text line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        visit(line, text.empty());
    }
}

// Whether a plain segment of the text stops in the middle of a line, where a completion goes on.
inline bool RunsIntoField(std::string_view segment, std::string_view text) {
    return !segment.ends_with('\n') && segment.data() + segment.size() != text.data() + text.size();
}
