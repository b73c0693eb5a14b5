// The OZs that an import has met, each once, to tell a repeated one.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// OZs mostly come in ascending order: each that is greater than all before it goes packed behind them, the others
// into a tree. So an LV costs a few bytes an OZ, and a search runs through cached memory.
class SeenOzs {
public:
    // False, with nothing added, when the OZ is there already.
    bool Insert(std::string_view oz);
    bool Contains(std::string_view oz) const;
    // Gives the memory back.
    void Clear();

private:
    std::string_view Packed(std::size_t index) const;
    bool IsPacked(std::string_view oz) const;

    std::string m_packed;               // the ascending ones, one behind the other
    std::vector<std::uint32_t> m_ends;  // where each of them ends in m_packed
    std::set<std::string, std::less<>> m_others;
};
