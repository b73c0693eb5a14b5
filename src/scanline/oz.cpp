/*
 * Brings an ordinal number into its normal form, splits it into levels, compares two split numbers
 * level by level and builds the mask for given widths. CompareOz works on lists as SplitOz makes
 * them and shares its number comparison with IsSameOzPart, so both treat leading zeros alike.
 * Nothing is kept between calls.
 */
#include "scanline/oz.h"

#include <algorithm>
#include <array>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "scanline/line_record.h"

namespace {

int CompareNumbers(std::string_view left, std::string_view right) {
    left = WithoutLeading(left, "0");
    right = WithoutLeading(right, "0");
    // Without leading zeros the longer number is the greater, and equal lengths compare as text,
    // so no number is too long to compare: "007" against "12" becomes "7" against "12" and gives
    // -1.
    if (left.size() != right.size()) {
        return left.size() < right.size() ? -1 : 1;
    }
    return left.compare(right);
}

int CompareParts(const chain& left, const chain& right) {
    if (left.AllAreDigits() && right.AllAreDigits()) {
        return CompareNumbers(left, right);
    }
    // As in a dictionary, case only breaks ties, and the small letter (the higher byte) comes first.
    const int order = CollateNoCase(left, right);
    return order != 0 ? order : right.View().compare(left.View());
}

int CountLevels(std::span<const chain> parts) {
    return static_cast<int>(std::ranges::find_if(parts, &chain::IsEmpty) - parts.begin());
}

}  // namespace

std::string_view NormalizeOz(std::string_view text, char separator, std::span<char> out) {
    std::size_t length = 0;
    bool separatorDue = false;
    for (const char c : text) {
        if (c == separator) {
            // Only remembered here and written with the next character, so separators at the
            // start, at the end or doubled vanish: "01..02." becomes "01.02".
            separatorDue = length > 0 && separator != '\0';
        } else if (c != ' ') {
            // A separator that is due needs room together with the character behind it, so a cut
            // result never ends in one.
            if (length + (separatorDue ? 2 : 1) > out.size()) {
                break;
            }
            if (separatorDue) {
                out[length++] = separator;
            }
            out[length++] = c;
            separatorDue = false;
        }
    }
    return {out.data(), length};
}

chain NormalizeOz(std::string_view text, char separator) {
    std::array<char, kMaxOzLength> buffer;
    return NormalizeOz(text, separator, buffer);
}

OzParts SplitOz(std::string_view text, char separator) {
    OzParts parts;
    parts.reserve(std::ranges::count(text, separator) + 1);
    SplitOz(text, separator, parts);
    return parts;
}

void SplitOz(std::string_view text, char separator, OzParts& parts) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        // Searching from the second character keeps every part non-empty: "1..2" gives "1" and
        // ".2".
        const std::string_view part = text.substr(0, text.find(separator, 1));
        if (count < parts.size()) {
            parts[count].Str().assign(part);
        } else {
            parts.emplace_back(part);
        }
        text.remove_prefix(std::min(part.size() + 1, text.size()));
    }
    parts.resize(count);
}

bool IsSameOzPart(std::string_view left, std::string_view right) {
    return CompareNumbers(left, right) == 0;
}

int CompareOz(std::span<const chain> left, std::span<const chain> right, int fromLevel, int toLevel) {
    const int leftLevels = CountLevels(left);
    const int rightLevels = CountLevels(right);
    int lastLevel = std::max(leftLevels, rightLevels);
    if (fromLevel > 0 && toLevel > 0) {
        lastLevel = std::min(lastLevel, toLevel);
    }
    for (int level = std::max(fromLevel, 1); level <= lastLevel; ++level) {
        const bool bothHaveIt = level <= std::min(leftLevels, rightLevels);
        // Where one list has ended, the shorter is the lesser: 01.02 against 01.02.0010 gives 2 -
        // 3 at level 3, so the result is -3.
        const int order = bothHaveIt ? CompareParts(left[level - 1], right[level - 1]) : leftLevels - rightLevels;
        if (order != 0) {
            return order > 0 ? level : -level;
        }
    }
    return 0;
}

chain BuildOzMask(std::span<const int> widths, bool withIndex) {
    const int count = static_cast<int>(widths.size());
    const int position = count - (withIndex ? 2 : 1);
    chain mask;
    char digit = '1';
    for (int level = 0; level < count; ++level) {
        const int width = std::clamp(widths[level], 0, kMaxOzLength);
        if (level >= position) {
            mask += chain(level == position ? 'P' : 'I', width);
        } else if (width > 0 || !mask.IsEmpty()) {
            // A group of width 0 behind others still uses up its digit: 2, 0, 2, 4 without index
            // gives "1133PPPP".
            mask += chain(digit++, width);
        }
    }
    return mask;
}
