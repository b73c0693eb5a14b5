// Texts, each once, with a value each, for texts that mostly come in ascending order, as the OZs of an LV do.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Each text that is greater than all before it goes packed behind them, the others into a tree. So an LV's OZs cost
// a few bytes each beside their values, and a search runs through memory that lies together.
template <class Value = std::monostate>
class PackedTexts {
public:
    // The value of the text, and true when the text was not there and took `value`. The pointer holds until the
    // next change.
    std::pair<const Value*, bool> Insert(std::string_view text, Value value = {}) {
        // Each of the others lies below the last packed text, so a text that is greater is new.
        if ((m_ends.empty() || Packed(m_ends.size() - 1) < text) && m_packed.size() + text.size() <= kMaxPacked) {
            return {Pack(text, std::move(value)), true};
        }
        if (const Value* packed = FindPacked(text)) {
            return {packed, false};
        }
        const auto [other, isNew] = m_others.try_emplace(std::string(text), std::move(value));
        return {&other->second, isNew};
    }

    // Null when the text is not there.
    const Value* Find(std::string_view text) const {
        if (const Value* packed = FindPacked(text)) {
            return packed;
        }
        const auto other = m_others.find(text);
        return other == m_others.end() ? nullptr : &other->second;
    }
    bool Contains(std::string_view text) const { return Find(text) != nullptr; }
    std::size_t Size() const { return m_ends.size() + m_others.size(); }

    // Gives the memory back.
    void Clear() {
        std::string().swap(m_packed);
        std::vector<std::uint32_t>().swap(m_ends);
        std::vector<Value>().swap(m_values);
        m_others.clear();
    }

private:
    static constexpr std::size_t kMaxPacked = std::numeric_limits<std::uint32_t>::max();
    static constexpr bool kHasValues = !std::is_empty_v<Value>;

    std::string_view Packed(std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_packed).substr(begin, m_ends[index] - begin);
    }

    const Value* ValueOf(std::size_t index) const {
        if constexpr (kHasValues) {
            return &m_values[index];
        } else {
            static constexpr Value kNone{};
            return &kNone;
        }
    }

    // What is not added leaves the packed texts as they were.
    const Value* Pack(std::string_view text, Value value) {
        const std::size_t begin = m_packed.size();
        m_packed.append(text);
        try {
            if constexpr (kHasValues) {
                m_values.push_back(std::move(value));
            }
            m_ends.push_back(static_cast<std::uint32_t>(m_packed.size()));
        } catch (...) {
            m_packed.resize(begin);
            if (kHasValues && m_values.size() > m_ends.size()) {
                m_values.pop_back();
            }
            throw;
        }
        return ValueOf(m_ends.size() - 1);
    }

    const Value* FindPacked(std::string_view text) const {
        std::size_t first = 0;
        std::size_t count = m_ends.size();
        while (count > 0) {
            const std::size_t half = count / 2;
            if (Packed(first + half) < text) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first < m_ends.size() && Packed(first) == text ? ValueOf(first) : nullptr;
    }

    std::string m_packed;               // the ascending texts, one behind the other
    std::vector<std::uint32_t> m_ends;  // where each of them ends in m_packed
    std::vector<Value> m_values;        // theirs, unless Value is empty
    std::map<std::string, Value, std::less<>> m_others;
};
