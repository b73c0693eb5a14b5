// Where the texts lie in markup that its maker wrote in the writer's own form, so that whoever takes the markup in
// need not read their content again.
#pragma once

#include <cstddef>
#include <span>

namespace gaeb {

// The content of a text (`DetailTxt`, `OutlTxt`), from just behind its start tag up to its end tag, written as the
// writer writes it: characters and elements of formatted text (`Text`, `TextOutlTxt`, `p`, `span`, `br`, ...) only,
// an element without content closed in its start tag, no reference but those the writer writes, and no white space
// that a parse drops. Its elements lie at most `levels` below the text.
struct WrittenText {
    std::size_t begin = 0;
    std::size_t end = 0;
    int levels = 0;
};

// In the order of the markup. They hold for the very markup that was made with them, and for no other.
using WrittenTexts = std::span<const WrittenText>;

}  // namespace gaeb
