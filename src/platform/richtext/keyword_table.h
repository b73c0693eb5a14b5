#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace richtext {

// Finds entries by their member `name`. The hash table is filled at compile time.
template <typename Entry, std::size_t Count>
class KeywordTable {
public:
    consteval explicit KeywordTable(const std::array<Entry, Count>& entries) : m_entries(entries) {
        static_assert(Count < kSlots / 2);
        for (std::size_t index = 0; index < Count; ++index) {
            std::size_t slot = Hash(entries[index].name);
            while (m_slots[slot] != 0) {
                slot = (slot + 1) % kSlots;
            }
            m_slots[slot] = static_cast<std::uint8_t>(index + 1);
        }
    }

    // Null for an unknown name.
    const Entry* Find(std::string_view name) const {
        for (std::size_t slot = Hash(name); m_slots[slot] != 0; slot = (slot + 1) % kSlots) {
            const Entry& entry = m_entries[m_slots[slot] - 1];
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kSlots = 512;

    static constexpr std::size_t Hash(std::string_view name) {
        std::size_t hash = 0;
        for (const char character : name) {
            hash = hash * 31 + static_cast<unsigned char>(character);
        }
        return hash % kSlots;
    }

    std::array<Entry, Count> m_entries;
    std::array<std::uint8_t, kSlots> m_slots{};  // entry number from 1; 0 is free
};

}  // namespace richtext
