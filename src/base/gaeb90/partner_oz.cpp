#include "base/gaeb90/partner_oz.h"

#include <algorithm>

namespace {

constexpr int kFirstSymbol = '!';
constexpr int kSymbols = '~' - kFirstSymbol + 1;

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

// OZs are full of blanks, but blanks at the end of a field do not survive a file. So the blank is left out of the
// rotation, and trades places with the tilde, which no OZ uses.
char SwapBlank(char c) {
    return c == ' ' ? '~' : c == '~' ? ' ' : c;
}

// For the character that follows this encoded text.
int ShiftAfter(std::string_view encoded) {
    constexpr int kFirstShift = 29;
    constexpr int kSpread = 37;
    return (kFirstShift + (encoded.empty() ? 0 : static_cast<unsigned char>(encoded.back()) * kSpread)) % kSymbols;
}

char Rotate(char c, int shift) {
    const int symbol = static_cast<unsigned char>(c) - kFirstSymbol;
    return symbol >= 0 && symbol < kSymbols ? static_cast<char>(kFirstSymbol + (symbol + shift) % kSymbols) : c;
}

}  // namespace

chain VunLvGaebExpEncodeOz(std::string_view text) {
    chain encoded;
    if (!HasControlCharacter(text)) {
        for (std::size_t i = text.size(); i-- > 0;) {
            encoded += Rotate(SwapBlank(text[i]), ShiftAfter(encoded));
        }
    }
    return encoded;
}

chain DecodePartnerOzText(std::string_view text) {
    chain decoded;
    if (!HasControlCharacter(text)) {
        for (std::size_t i = text.size(); i-- > 0;) {
            decoded += SwapBlank(Rotate(text[i], kSymbols - ShiftAfter(text.substr(0, i))));
        }
    }
    return decoded;
}
