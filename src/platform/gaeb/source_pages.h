// What of the text that a DA XML tree was parsed from in place the tree no longer points into.
//
// A reader that takes what it has read out of a large tree lets go of the file's text too: each page of the text that
// lies wholly in what was let go of goes back to the system at once, while the text stays allocated. Pages of the
// system's size, not huge ones: the text of the first elements, which stay to the end, holds back a few bytes only.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>

class GaebSourcePages {
public:
    // Nothing points any more into the bytes from `begin` up to `end` of `source`.
    void LetGo(std::string_view source, std::size_t begin, std::size_t end);
    // For a new text.
    void Clear() { m_letGo.clear(); }

private:
    std::map<std::size_t, std::size_t> m_letGo;  // begin → end; apart and not adjacent
};
