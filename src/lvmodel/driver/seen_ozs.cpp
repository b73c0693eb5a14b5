/*
 * Tells whether an OZ was met before, with a sorted packed string for the ascending ones and a
 * tree for the rest. Insert appends or falls back to the tree, and a search halves the packed ones
 * through their end offsets before it asks the tree.
 */
#include "lvmodel/driver/seen_ozs.h"

#include <limits>

namespace {

constexpr std::size_t kMaxPacked = std::numeric_limits<std::uint32_t>::max();

}  // namespace

bool SeenOzs::Insert(std::string_view oz) {
    // Each of the others lies below the last packed one, so an OZ that is greater is new.
    if ((m_ends.empty() || Packed(m_ends.size() - 1) < oz) && m_packed.size() + oz.size() <= kMaxPacked) {
        const std::size_t begin = m_packed.size();
        m_packed.append(oz);
        try {
            m_ends.push_back(static_cast<std::uint32_t>(m_packed.size()));
        } catch (...) {
            m_packed.resize(begin);  // as it was, for the next one
            throw;
        }
        return true;
    }
    // An OZ that once found no room in the packed string finds none later, as the string only
    // grows until Clear, so its repeat comes here too and the tree refuses it.
    return !IsPacked(oz) && m_others.emplace(oz).second;
}

bool SeenOzs::Contains(std::string_view oz) const {
    return IsPacked(oz) || m_others.contains(oz);
}

void SeenOzs::Clear() {
    std::string().swap(m_packed);
    std::vector<std::uint32_t>().swap(m_ends);
    m_others.clear();
}

std::string_view SeenOzs::Packed(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_packed).substr(begin, m_ends[index] - begin);
}

bool SeenOzs::IsPacked(std::string_view oz) const {
    std::size_t first = 0;
    std::size_t count = m_ends.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (Packed(first + half) < oz) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first < m_ends.size() && Packed(first) == oz;
}
