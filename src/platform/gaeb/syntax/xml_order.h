// The order in which GAEB DA XML wants the children of its elements.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace gaeb {

// Names with a value each, filled once and asked for every element written: a name is found with a hash of its
// length and its first, second and last characters, and mostly one comparison.
template <class Value>
class NameTable {
public:
    // A name given twice keeps its first value.
    explicit NameTable(const std::vector<std::pair<std::string_view, Value>>& entries) {
        std::size_t size = 4;
        while (size < 2 * entries.size()) {
            size *= 2;
        }
        m_slots.resize(size);
        for (const auto& [name, value] : entries) {
            Slot& slot = m_slots[PlaceOf(name)];
            if (!slot.isUsed) {
                slot = {name, value, true};
            }
        }
    }

    // Null for a name that the table does not hold.
    const Value* Find(std::string_view name) const {
        const Slot& slot = m_slots[PlaceOf(name)];
        return slot.isUsed ? &slot.value : nullptr;
    }

private:
    struct Slot {
        std::string_view name;
        Value value{};
        bool isUsed = false;
    };

    // The slot of the name, or the free one where it would go. The table is at most half full.
    std::size_t PlaceOf(std::string_view name) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t place = HashOf(name) & mask;; place = (place + 1) & mask) {
            if (!m_slots[place].isUsed || m_slots[place].name == name) {
                return place;
            }
        }
    }

    static std::size_t HashOf(std::string_view name) {
        if (name.empty()) {
            return 0;
        }
        const auto at = [&](std::size_t index) {
            return static_cast<std::size_t>(static_cast<unsigned char>(name[index]));
        };
        const std::size_t hash = name.size() * 0x9E3779B1U ^ at(0) * 0x85EBCA77U ^ at(name.size() / 2) * 0x27D4EB2FU ^
                                 at(name.size() - 1) * 0xC2B2AE3DU;
        return hash ^ (hash >> 15);
    }

    std::vector<Slot> m_slots;
};

// The rank of each child's name, from 1.
using ChildOrder = NameTable<int>;

// Null for an element whose children stay as they are.
const ChildOrder* FindChildOrder(std::string_view parent, bool inQuantityDetermination);

}  // namespace gaeb
