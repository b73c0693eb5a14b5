// Attribute values that become known only when the document is saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gaeb {

// An element that has such a value may be written ahead: its length is known from the start, so the writer leaves
// that many characters in its place and the value is filled in when it is settled. In the tree an attribute holds the
// value's mark, which begins with a character that XML cannot hold.
class LateValues {
public:
    using Id = std::uint32_t;
    static constexpr char kMark = '\x01';

    Id Add(std::size_t length);
    std::string Mark(Id id) const;
    // The value that the attribute's text marks, if it marks one.
    std::optional<Id> Marked(const char* text) const;

    std::size_t Length(Id id) const { return m_values[id].length; }
    // Null until it is settled.
    const std::string* Text(Id id) const { return m_values[id].settled ? &m_values[id].text : nullptr; }
    // Of the length that it was added with.
    void Settle(Id id, std::string_view text);

    // Where the writer left room for a value that was not settled, counted from the start of what it wrote.
    void AddPlace(Id id, std::uint64_t offset) { m_places.push_back({offset, id}); }
    // Fills the places that lie in the bytes of `piece`, which starts at `offset`.
    void Fill(std::uint64_t offset, std::string& piece) const;

private:
    struct Value {
        std::size_t length = 0;
        bool settled = false;
        std::string text;
    };
    struct Place {
        std::uint64_t offset;
        Id id;
    };

    std::vector<Value> m_values;
    std::vector<Place> m_places;  // in the order of their offsets
};

}  // namespace gaeb
