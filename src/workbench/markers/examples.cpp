/*
 * Works out from a short sample which signs separate the parts of an ordinal number, the thousands
 * and the decimals. The functions keep no state between calls; what was known before comes in as
 * an argument. Quantities and prices follow different rules, so that one separator before three
 * digits is read as decimal in a quantity and as grouping in a price.
 */
#include "workbench/markers/examples.h"

#include <algorithm>

#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::string_view kDigits = "0123456789";

std::string_view LeadingNumber(std::string_view text) {
    return text.substr(0, text.find_first_not_of("0123456789,."));
}

// Unlike a quantity, a price seldom has three decimals: a separator before three digits groups thousands.
NumberNotation NotationOfPrice(std::string_view number) {
    NumberNotation found;
    int digits = 0;
    // Read from the right: in "1.234,56" the comma has two digits behind it and becomes the
    // decimal sign, so the point must group. In "1,234.567" the point is first taken for grouping,
    // and the comma then turns it into the decimal sign.
    for (auto character = number.rbegin(); character != number.rend(); ++character) {
        const char sign = *character;
        if (IsDigit(sign)) {
            ++digits;
        } else if (sign == found.decimal || (!found.decimal && found.thousands && sign != found.thousands)) {
            found = {.decimal = found.thousands, .thousands = sign};
        } else if (!found.thousands && (found.decimal || digits % 3 == 0)) {
            found.thousands = sign;
        } else if (!found.thousands) {
            found.decimal = sign;
            digits = 0;
        }
    }
    return found;
}

int CountSeparators(NumberNotation notation) {
    return (notation.decimal ? 1 : 0) + (notation.thousands ? 1 : 0);
}

// In "12,400 272,00" the second price shows that the comma of the first groups no thousands.
bool TellsMore(NumberNotation second, NumberNotation first) {
    return CountSeparators(second) > CountSeparators(first) ||
           (!first.decimal && second.decimal && second.decimal == first.thousands);
}

}  // namespace

NumberNotation MergedNotation(NumberNotation found, NumberNotation before) {
    const NumberNotation merged{.decimal = found.decimal ? found.decimal : before.decimal,
                                .thousands = found.thousands ? found.thousands : before.thousands};
    // If comma and point were known before and only a decimal point is found, the merge would give
    // the point both roles; the old notation is then dropped.
    return merged.decimal == merged.thousands ? found : merged;
}

char LearnOzSeparator(std::string_view oz, char before) {
    const auto sign = std::ranges::find_if(oz, [](char c) { return !IsAnsiAlnum(c) && c != ' '; });
    if (sign != oz.end()) {
        return *sign;
    }
    return oz.find(' ') != oz.npos ? ' ' : before;
}

std::optional<NumberNotation> LearnQuantityNotation(std::string_view text, NumberNotation before) {
    if (text.starts_with('+') || text.starts_with('-')) {
        text = Trimmed(text.substr(1));
    }
    chain signs = LeadingNumber(text);
    if (std::erase_if(signs.Str(), IsDigit) == 0) {
        return std::nullopt;
    }
    NumberNotation found{.decimal = signs.Right(), .thousands = signs[signs.Len() - 2]};
    // In "1.234.567" the last two signs are both points, and a sign that repeats can only group.
    if (found.decimal == found.thousands) {
        found.decimal = '\0';
    }
    return MergedNotation(found, before);
}

PriceExample ReadPriceExample(std::string_view text) {
    using Fault = PriceExample::Fault;
    PriceExample example;
    for (int numbers = 0; numbers < std::ssize(example.texts); ++numbers) {
        const std::string_view between = text.substr(0, text.find_first_of(kDigits));
        example.texts[numbers] = Trimmed(between);
        // A blank gap may have any width. Where there is text, the blanks around it count towards
        // the limit.
        if (!example.texts[numbers].IsEmpty() && between.size() > ScanEntryText::kMaxLength) {
            example.fault = numbers == 0 ? Fault::FirstTextTooLong : Fault::TextTooLong;
            return example;
        }
        text.remove_prefix(between.size());
        // Tested after the text is stored, so that words behind the last price are kept. "EUR
        // 12,50 / 1.250,00 netto" ends here in the third round with "EUR", "/" and "netto".
        if (text.empty()) {
            example.fault = numbers == 0 ? Fault::NoNumber : Fault::None;
            return example;
        }
        const std::string_view number = LeadingNumber(text);
        text.remove_prefix(number.size());
        const NumberNotation notation = NotationOfPrice(number);
        if (TellsMore(notation, example.notation)) {
            example.notation = notation;
        }
    }
    example.fault = Fault::TooManyNumbers;
    return example;
}
