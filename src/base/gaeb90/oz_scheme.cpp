#include "base/gaeb90/oz_scheme.h"

#include <algorithm>
#include <numeric>

namespace gaeb90 {

OzScheme::OzScheme(std::string_view mask) : m_hasIndex(mask.ends_with('I')) {
    m_places.clear();
    while (!mask.empty()) {
        const std::size_t places = std::min(mask.find_first_not_of(mask.front()), mask.size());
        m_places.push_back(static_cast<int>(places));
        mask.remove_prefix(places);
    }
}

std::size_t OzScheme::Length(int parts) const {
    return std::accumulate(m_places.begin(), m_places.begin() + std::min(parts, Parts()), 0);
}

int OzScheme::PartsOf(std::string_view oz) const {
    int parts = 0;
    while (parts < Parts() && Length(parts) < oz.size()) {
        ++parts;
    }
    return parts;
}

std::string_view OzScheme::Part(std::string_view oz, int part) const {
    const std::size_t start = Length(part);
    return part < Parts() && start < oz.size() ? oz.substr(start, m_places[part]) : std::string_view();
}

}  // namespace gaeb90
