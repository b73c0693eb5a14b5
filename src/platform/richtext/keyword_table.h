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
            std::size_t slot = Hash(entries[index].name) % kSlots;
            while (m_slots[slot] != 0) {
                slot = (slot + 1) % kSlots;
            }
            m_slots[slot] = static_cast<std::uint8_t>(index + 1);
        }
    }

    // Null for an unknown name.
    const Entry* Find(std::string_view name) const { return Find(name, Hash(name)); }

    // The same for a name whose hash the caller built while reading it: Extend() from 0 by each of its characters.
    const Entry* Find(std::string_view name, std::size_t hash) const {
        for (std::size_t slot = hash % kSlots; m_slots[slot] != 0; slot = (slot + 1) % kSlots) {
            const Entry& entry = m_entries[m_slots[slot] - 1];
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }

    static constexpr std::size_t Extend(std::size_t hash, char character) {
        return hash * 31 + static_cast<unsigned char>(character);
    }

private:
    static constexpr std::size_t kSlots = 512;

    static constexpr std::size_t Hash(std::string_view name) {
        std::size_t hash = 0;
        for (const char character : name) {
            hash = Extend(hash, character);
        }
        return hash;
    }

    std::array<Entry, Count> m_entries;
    std::array<std::uint8_t, kSlots> m_slots{};  // entry number from 1; 0 is free
};

}  // namespace richtext
