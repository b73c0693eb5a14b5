// Field types for records that are written to a file byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// A number at an offset that is no multiple of its size. Unlike a packed member it may be bound to a reference.
template <typename Number>
class Unaligned {
public:
    constexpr Unaligned& operator=(Number value) {
        m_bytes = std::bit_cast<Bytes>(value);
        return *this;
    }
    constexpr Number Get() const { return std::bit_cast<Number>(m_bytes); }
    constexpr operator Number() const { return Get(); }

private:
    using Bytes = std::array<unsigned char, sizeof(Number)>;
    Bytes m_bytes{};
};

// A NUL-terminated text in Size bytes. Longer texts are cut, also where a damaged file lacks the terminator.
template <std::size_t Size>
class FixedText {
public:
    static constexpr std::size_t kMaxLength = Size - 1;

    constexpr FixedText& operator=(std::string_view text) {
        std::array<char, Size> bytes{};
        std::copy_n(text.begin(), std::min(text.size(), kMaxLength), bytes.begin());
        m_bytes = bytes;
        return *this;
    }
    constexpr std::string_view View() const {
        const std::string_view whole(m_bytes.data(), kMaxLength);
        return whole.substr(0, whole.find('\0'));
    }
    constexpr operator std::string_view() const { return View(); }
    constexpr bool IsEmpty() const { return m_bytes[0] == '\0'; }
    constexpr void Clear() { m_bytes = {}; }
    constexpr void Terminate() { m_bytes.back() = '\0'; }

private:
    std::array<char, Size> m_bytes{};
};
