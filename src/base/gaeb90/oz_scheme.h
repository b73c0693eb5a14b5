// A checked OZ mask, as the places of its parts.
#pragma once

#include <string_view>
#include <vector>

namespace gaeb90 {

class OzScheme {
public:
    static constexpr int kPlaces = 9;
    static constexpr int kLevels = 4;
    static constexpr int kLongPlaces = 14;
    static constexpr int kLongLevels = 5;

    OzScheme() = default;
    explicit OzScheme(std::string_view mask);

    // The levels, then the position, then the index.
    const std::vector<int>& Places() const { return m_places; }
    int Parts() const { return static_cast<int>(m_places.size()); }
    bool HasIndex() const { return m_hasIndex; }
    int GroupLevels() const { return Parts() - (m_hasIndex ? 2 : 1); }

    // The places of the first `parts` parts together.
    std::size_t Length(int parts) const;
    // How many parts the OZ reaches into.
    int PartsOf(std::string_view oz) const;
    // Counted from 0; empty beyond the end of the OZ.
    std::string_view Part(std::string_view oz, int part) const;

private:
    std::vector<int> m_places{kPlaces};
    bool m_hasIndex = false;
};

}  // namespace gaeb90
