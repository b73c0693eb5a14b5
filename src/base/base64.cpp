#include "base/base64.h"

#include <array>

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

}  // namespace

chain VunStrBase64Encode(std::string_view bytes) {
    const std::size_t size = (bytes.size() + 2) / 3 * 4;
    std::string text;
    text.reserve(size);
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) {
            text += kAlphabet[bits >> (count - 6) & 0x3F];
        }
    }
    if (count > 0) {
        text += kAlphabet[bits << (6 - count) & 0x3F];
    }
    text.resize(size, '=');
    return text;
}

std::string VunBase64StringToBinary(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char c : text) {
        if (kValues[c] < 0) {
            continue;
        }
        bits = bits << 6 | kValues[c];
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count);
        }
    }
    return bytes;
}

chain VunStrBase64Decode(std::string_view text) {
    return VunBase64StringToBinary(text).c_str();
}
