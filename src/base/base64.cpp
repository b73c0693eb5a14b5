#include "base/base64.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr auto kValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        values[kAlphabet[i]] = static_cast<signed char>(i);
    }
    return values;
}();

// The two letters of each twelve bits, so that three bytes take two looks.
constexpr auto kLetterPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t bits = 0; bits < pairs.size(); ++bits) {
        pairs[bits] = {kAlphabet[bits >> 6], kAlphabet[bits & 0x3F]};
    }
    return pairs;
}();

std::uint64_t LetterPair(std::uint64_t bits) {
    std::uint16_t pair = 0;
    std::memcpy(&pair, kLetterPairs[bits].data(), sizeof pair);
    return pair;
}

}  // namespace

chain VunStrBase64Encode(std::string_view bytes) {
    std::string text;
    VunBase64Append(text, bytes);
    return text;
}

void VunBase64Append(std::string& text, std::string_view bytes) {
    const std::size_t had = text.size();
    text.resize(had + (bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size() / 3 * 3;
    char* out = text.data() + had;
    // Six bytes at a time while eight can be read: one load, four looks and one store of eight letters.
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - in >= 8; in += 6, out += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, in, sizeof word);
            word = __builtin_bswap64(word);
            const std::uint64_t letters = LetterPair(word >> 52) | LetterPair(word >> 40 & 0xFFF) << 16 |
                                          LetterPair(word >> 28 & 0xFFF) << 32 | LetterPair(word >> 16 & 0xFFF) << 48;
            std::memcpy(out, &letters, sizeof letters);
        }
    }
    for (; in != end; in += 3, out += 4) {
        const unsigned bits = in[0] << 16 | in[1] << 8 | in[2];
        std::memcpy(out, kLetterPairs[bits >> 12].data(), 2);
        std::memcpy(out + 2, kLetterPairs[bits & 0xFFF].data(), 2);
    }
    if (const std::size_t rest = bytes.size() % 3; rest > 0) {
        const unsigned bits = in[0] << 16 | (rest > 1 ? in[1] << 8 : 0);
        out[0] = kAlphabet[bits >> 18];
        out[1] = kAlphabet[bits >> 12 & 0x3F];
        if (rest > 1) {
            out[2] = kAlphabet[bits >> 6 & 0x3F];
        }
    }
}

namespace {

// Four units of ASCII, whose low bytes index the table.
template <class Char>
bool AreAscii(const Char* units) {
    if constexpr (sizeof(Char) == 1) {
        return true;
    } else {
        std::uint64_t word = 0;
        std::memcpy(&word, units, sizeof word);
        return (word & 0xFF80'FF80'FF80'FF80U) == 0;
    }
}

template <class Char>
int ValueOf(Char c) {
    return kValues[static_cast<unsigned char>(c)];
}

// False, with `bytes` undone, at a unit beyond ASCII.
template <class Char>
bool Decode(std::basic_string_view<Char> text, std::string& bytes) {
    static_assert(sizeof(Char) == 1 || sizeof(Char) * 4 == sizeof(std::uint64_t));
    bytes.assign(text.size() / 4 * 3 + 3, '\0');
    char* out = bytes.data();
    const Char* in = text.data();
    const Char* const end = in + text.size();
    unsigned bits = 0;
    int count = 0;
    while (in != end) {
        // Four letters of the alphabet at a group's start, as nearly all are, make three bytes at once.
        for (; count == 0 && end - in >= 4 && AreAscii(in); in += 4, out += 3) {
            const int a = ValueOf(in[0]), b = ValueOf(in[1]), c = ValueOf(in[2]), d = ValueOf(in[3]);
            if ((a | b | c | d) < 0) {
                break;
            }
            const unsigned group = static_cast<unsigned>(a << 18 | b << 12 | c << 6 | d);
            out[0] = static_cast<char>(group >> 16);
            out[1] = static_cast<char>(group >> 8);
            out[2] = static_cast<char>(group);
        }
        if (in == end) {
            break;
        }
        if constexpr (sizeof(Char) > 1) {
            if (*in >= 0x80) {
                return false;
            }
        }
        const int value = ValueOf(*in++);
        if (value < 0) {
            continue;
        }
        bits = bits << 6 | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            *out++ = static_cast<char>(bits >> count);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return true;
}

}  // namespace

std::string VunBase64StringToBinary(std::string_view text) {
    std::string bytes;
    Decode(text, bytes);
    return bytes;
}

bool VunBase64AsciiToBinary(std::u16string_view text, std::string& bytes) {
    return Decode(text, bytes);
}

chain VunStrBase64Decode(std::string_view text) {
    return VunBase64StringToBinary(text).c_str();
}
