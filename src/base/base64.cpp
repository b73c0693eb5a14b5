#include "base/base64.h"

#include <array>
#include <cstring>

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

}  // namespace

chain VunStrBase64Encode(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size() / 3 * 3;
    char* out = text.data();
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
    return text;
}

std::string VunBase64StringToBinary(std::string_view text) {
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    unsigned bits = 0;
    int count = 0;
    while (in != end) {
        // Four letters of the alphabet at a group's start, as nearly all are, make three bytes at once.
        if (count == 0 && end - in >= 4) {
            const int a = kValues[in[0]], b = kValues[in[1]], c = kValues[in[2]], d = kValues[in[3]];
            if ((a | b | c | d) >= 0) {
                const unsigned group = static_cast<unsigned>(a << 18 | b << 12 | c << 6 | d);
                out[0] = static_cast<char>(group >> 16);
                out[1] = static_cast<char>(group >> 8);
                out[2] = static_cast<char>(group);
                out += 3;
                in += 4;
                continue;
            }
        }
        const int value = kValues[*in++];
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
    return bytes;
}

chain VunStrBase64Decode(std::string_view text) {
    return VunBase64StringToBinary(text).c_str();
}
