// Where the writers put their bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gaeb {

using ByteSink = std::function<void(std::string_view)>;

// Passes a full buffer on. Touching fresh memory for a whole file costs more than composing its text.
inline void FlushWhenFull(std::string& buffer, const ByteSink& sink) {
    constexpr std::size_t kPieceSize = 64 * 1024;
    if (buffer.size() >= kPieceSize) {
        sink(buffer);
        buffer.clear();
    }
}

}  // namespace gaeb
