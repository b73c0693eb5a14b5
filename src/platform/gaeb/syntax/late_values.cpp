/*
 * Keeps values whose length is fixed before their text is known, and later writes that text over
 * the room left in bytes already composed. An id is the value's index, and the mark carries it
 * through the tree.
 */
#include "platform/gaeb/syntax/late_values.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace gaeb {
LateValues::Id LateValues::Add(std::size_t length) {
    m_values.push_back({.length = length});
    return static_cast<Id>(m_values.size() - 1);
}

std::string LateValues::Mark(Id id) const {
    return kMark + std::to_string(id);
}

std::optional<LateValues::Id> LateValues::Marked(const char* text) const {
    if (*text != kMark) {
        return std::nullopt;
    }
    const char* const end = text + std::strlen(text);
    Id id = 0;
    const auto [stop, fault] = std::from_chars(text + 1, end, id);
    // With three values added, `2` after the mark is an id; `3`, `2x` or no digits give nothing.
    if (fault != std::errc() || stop != end || id >= m_values.size()) {
        return std::nullopt;
    }
    return id;
}

void LateValues::Settle(Id id, std::string_view text) {
    Value& value = m_values[id];
    // `Fill` relies on exactly `length` bytes: at length 5, `12` gains three blanks and `1234567`
    // becomes `12345`.
    value.text = text.substr(0, value.length);
    value.text.resize(value.length, ' ');
    value.settled = true;
}

void LateValues::Fill(std::uint64_t offset, std::string& piece) const {
    const std::uint64_t end = offset + piece.size();
    // A value may have begun in the piece before.
    auto place = std::ranges::lower_bound(m_places, offset, {},
                                          [this](const Place& p) { return p.offset + m_values[p.id].length; });
    for (; place != m_places.end() && place->offset < end; ++place) {
        const Value& value = m_values[place->id];
        const std::uint64_t from = std::max(place->offset, offset);
        const std::uint64_t to = std::min(place->offset + value.length, end);
        // A value of length 5 at 98 and a piece from 100 give 100 to 103: its last three
        // characters open the piece.
        if (value.settled && from < to) {
            std::memcpy(piece.data() + (from - offset), value.text.data() + (from - place->offset), to - from);
        }
    }
}

}  // namespace gaeb
