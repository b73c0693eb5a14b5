#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/rounded_units.h"
#include "platform/os/code_page.h"

namespace {

constexpr int kMaxDecimals = 100;

constexpr int kPowerLimit = 330;

using PowerArray = std::array<double, 2 * kPowerLimit + 1>;

// What pow gives. Kept out of line, so that the table's lookup stays a few instructions.
[[gnu::noinline]] PowerArray MakePowerTable() {
    PowerArray table{};
    volatile double ten = 10.0;  // computed by the library at run time, never folded by the compiler
    for (int index = 0; index < std::ssize(table); ++index) {
        table[index] = std::pow(ten, index - kPowerLimit);
    }
    return table;
}

// Each amount that is rounded or compared needs two or three.
[[gnu::always_inline]] inline const PowerArray& PowerTable() {
    static const PowerArray powers = MakePowerTable();
    return powers;
}

class Powers {
public:
    double Of(int exponent) const {
        return exponent >= -kPowerLimit && exponent <= kPowerLimit ? m_table[exponent + kPowerLimit]
                                                                   : std::pow(10.0, exponent);
    }

    // For an exponent that the table holds.
    double InTable(int exponent) const { return m_table[exponent + kPowerLimit]; }

    // floor(log10(magnitude)) as the library gives it. Amounts lie well between two powers of ten, where the table
    // tells the exponent by two comparisons; close to a power only the library's own rounding of the logarithm can.
    int ExponentOf(double magnitude) const {
        constexpr int kTableRange = 20;
        constexpr double kCloseToPower = 1e-12;
        if (!(magnitude >= InTable(-kTableRange) && magnitude < InTable(kTableRange))) {
            return static_cast<int>(std::floor(std::log10(magnitude)));
        }
        // From the binary exponent b, as b * log10(2) cut towards zero: one too high or too low at most.
        constexpr int kBias = 1023;
        const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - kBias;
        int exponent = binary * 30103 / 100000;
        if (magnitude < InTable(exponent)) {
            --exponent;
        } else if (magnitude >= InTable(exponent + 1)) {
            ++exponent;
        }
        if (!(magnitude >= InTable(exponent) * (1 + kCloseToPower) &&
              magnitude <= InTable(exponent + 1) * (1 - kCloseToPower))) {
            return static_cast<int>(std::floor(std::log10(magnitude)));
        }
        return exponent;
    }

    double UnitOf15thDigit(double magnitude) const { return Of(ExponentOf(magnitude) + 1 - DBL_DIG); }

private:
    const PowerArray& m_table = PowerTable();
};

// Adds one to the last digit.
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, 1, '1');
}

// "00" to "99", so that a division gives two digits.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int number = 0; number < 100; ++number) {
        pairs[2 * number] = static_cast<char>('0' + number / 10);
        pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
    }
    return pairs;
}();

// Most amounts are a decimal of no more places than are written. Then the shortest decimal for the value is that one,
// and its digits are those of the scaled value, with no rounding at all. Below 2^50 the scaled value is an integer to
// well within a half, and the places are fine enough that no second decimal of them reads back as the same value.
// Writes at least `decimals` + 1 digits to the end of `digits` and returns them; none when the value is no such
// decimal.
std::string_view ExactDigits(double magnitude, std::size_t decimals, std::span<char, 32> digits) {
    constexpr double kExactLimit = 0x1p50;
    if (decimals > 15) {
        return {};
    }
    const double factor = Powers().Of(static_cast<int>(decimals));
    const double whole = RoundHalfAway(magnitude * factor);
    if (!(whole < kExactLimit && whole / factor == magnitude)) {
        return {};
    }
    auto units = static_cast<std::uint64_t>(whole);
    char* const end = digits.data() + digits.size();
    char* start = end;
    for (; units >= 100; units /= 100) {
        start -= 2;
        std::memcpy(start, &kDigitPairs[2 * (units % 100)], 2);
    }
    if (units >= 10) {
        start -= 2;
        std::memcpy(start, &kDigitPairs[2 * units], 2);
    } else {
        *--start = static_cast<char>('0' + units);
    }
    while (static_cast<std::size_t>(end - start) <= decimals) {
        *--start = '0';
    }
    return {start, end};
}

// The digits of a finite, non-negative value, the last `decimals` of them behind the point. Rounding starts from the
// shortest decimal that stands for the value, so that a price read as 2.675 or 0.125 counts as a half.
std::string RoundedDigits(double magnitude, std::size_t decimals) {
    char buffer[400];  // the longest double, written without an exponent, has 326 characters
    const std::string_view text(buffer,
                                std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::fixed).ptr);
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));

    std::string digits(text.substr(0, point));
    digits.append(fraction.substr(0, decimals)).resize(point + decimals, '0');
    if (fraction.size() > decimals && fraction[decimals] >= '5') {
        Increment(digits);
    }
    return digits;
}

// Sign, digits with the decimal separator and, where wanted, the group separators, filled up to `width`.
std::string LaidOut(bool negative, std::string_view digits, std::size_t decimals, unsigned flags, int width) {
    const bool german = flags & (kNumberGerman | kNumberNational);
    const bool grouped = flags & kNumberGrouped;
    const bool hasSignColumn = negative || (flags & kNumberBlankSign);
    const std::size_t whole = digits.size() - decimals;
    const std::size_t groupSeparators = grouped && whole > 3 ? (whole - 1) / 3 : 0;
    const std::size_t length = (hasSignColumn ? 1 : 0) + digits.size() + groupSeparators + (decimals > 0 ? 1 : 0);
    const std::size_t fill = width > 0 ? std::max<std::size_t>(width, length) - length : 0;
    const bool zeros = flags & kNumberZeroPad;

    std::string text(length + fill, zeros ? '0' : ' ');
    if (hasSignColumn) {
        text[zeros ? 0 : fill] = negative ? '-' : ' ';
    }
    // From the last digit on: the places, then the whole part a group of three at a time.
    char* out = text.data() + text.size();
    const char* digit = digits.data() + digits.size();
    for (std::size_t place = 0; place < decimals; ++place) {
        *--out = *--digit;
    }
    if (decimals > 0) {
        *--out = german ? ',' : '.';
    }
    std::size_t left = whole;
    if (grouped) {
        for (; left > 3; left -= 3) {
            out -= 3;
            digit -= 3;
            std::memcpy(out, digit, 3);
            *--out = german ? '.' : ',';
        }
    }
    while (left-- > 0) {
        *--out = *--digit;
    }
    return text;
}

struct NumberStart {
    std::size_t position = 0;
    bool negative = false;
};

NumberStart SkipSpaceAndSign(std::string_view text) {
    NumberStart start;
    while (start.position < text.size() && IsSpace(text[start.position])) {
        ++start.position;
    }
    if (start.position < text.size() && (text[start.position] == '-' || text[start.position] == '+')) {
        start.negative = text[start.position++] == '-';
    }
    return start;
}

bool HasTextFrom(std::string_view text, std::size_t position) {
    return text.find_first_not_of(' ', position) != text.npos;
}

}  // namespace

double PowerOfTen(int exponent) {
    return Powers().Of(exponent);
}

std::string FixedPointText(double value, int decimals, unsigned flags, int width) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    const auto places = static_cast<std::size_t>(std::clamp(decimals, 0, kMaxDecimals));
    std::array<char, 32> exact;
    std::string rounded;
    std::string_view digits = ExactDigits(std::abs(value), places, exact);
    if (digits.empty()) {
        rounded = RoundedDigits(std::abs(value), places);
        digits = rounded;
    }
    const bool negative = value < 0 && digits.find_first_not_of('0') != digits.npos;
    return LaidOut(negative, digits, places, flags, width);
}

std::string VunStrFromDouble(double value, int width, int decimals, unsigned flags) {
    return FixedPointText(value, decimals, flags & (kNumberZeroPad | kNumberBlankSign), width);
}

double LeadingDouble(std::string_view text, std::size_t* used) {
    const auto [position, negative] = SkipSpaceAndSign(text);
    double value = 0;
    std::size_t end = 0;
    // Words such as "Info" and "Nanometer" are no numbers.
    if (position < text.size() && (IsDigit(text[position]) || text[position] == '.')) {
        const auto result = std::from_chars(text.data() + position, text.data() + text.size(), value);
        if (result.ec == std::errc()) {
            end = result.ptr - text.data();
        }
    }
    if (used) {
        *used = end;
    }
    return negative && end > 0 ? -value : value;
}

std::int32_t VunStrToLong(std::string_view text, bool* trailing) {
    const auto [start, negative] = SkipSpaceAndSign(text);
    const std::int64_t limit = std::int64_t{INT32_MAX} + negative;
    std::int64_t value = 0;
    std::size_t end = start;
    for (; end < text.size() && IsDigit(text[end]); ++end) {
        value = std::min(value * 10 + (text[end] - '0'), limit);
    }
    if (trailing) {
        *trailing = HasTextFrom(text, end == start ? 0 : end);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

int VunStrToInt(std::string_view text, bool* trailing) {
    return VunStrToLong(text, trailing);
}

double VunStrToDouble(std::string_view text, bool* trailing) {
    std::size_t used = 0;
    const double value = LeadingDouble(text.substr(0, text.find_first_of("DEde")), &used);
    if (trailing) {
        *trailing = HasTextFrom(text, used);
    }
    return value;
}

bool VunEqual(double a, double b) {
    if (std::abs(a) < DBL_MIN) {
        return std::abs(b) < DBL_MIN;
    }
    return a == b || std::abs(a - b) < Powers().UnitOf15thDigit(std::abs(a));
}

double VunRound(double value, int places) {
    const Powers powers;
    const double factor = powers.Of(std::abs(places));
    double scaled = places < 0 ? std::abs(value) / factor : std::abs(value) * factor;
    // From 15 digits on, the nudge would itself change the last place.
    if (scaled >= DBL_MIN && scaled < 1e14) {
        scaled += powers.UnitOf15thDigit(scaled);
    }
    if (!std::isfinite(scaled)) {
        return value;
    }
    const double rounded = places < 0 ? RoundHalfAway(scaled) * factor : RoundHalfAway(scaled) / factor;
    return value < 0 && rounded != 0 ? -rounded : rounded;
}

std::optional<RoundedUnits> VunRoundToUnits(double value, int places) {
    constexpr int kMostPlaces = 15;
    constexpr double kMostUnits = 1e15;
    if (places < 0 || places > kMostPlaces) {
        return std::nullopt;
    }
    const Powers powers;
    double scaled = std::abs(value) * powers.InTable(places);
    // As VunRound nudges it.
    if (scaled >= DBL_MIN && scaled < 1e14) {
        scaled += powers.UnitOf15thDigit(scaled);
    }
    // Not finite fails the comparison too.
    const double whole = RoundHalfAway(scaled);
    if (!(whole < kMostUnits)) {
        return std::nullopt;
    }
    return RoundedUnits{.units = static_cast<std::uint64_t>(whole), .negative = value < 0 && whole != 0};
}
