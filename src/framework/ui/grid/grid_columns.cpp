/*
 * Converts between the bytes of a field in a flat record and the text a grid shows for it. A
 * column definition gives the field's offset, size and type: text fields are zero-padded
 * characters, the others 32-bit integers, which may show a pair of flag texts instead of a number.
 * Both directions first check that the field lies within the record, and both take the flag texts
 * from the same split, so a shown flag text can be read back. A refused text leaves the record
 * unchanged.
 */
#include "framework/ui/grid/grid_columns.h"

#include <fmt/format.h>
#include <charconv>
#include <cstring>

namespace {

struct FlagTexts {
    chain set;
    chain clear;
};

// "Yes;No" gives "Yes" for set and "No" for clear; without a semicolon the clear text is empty.
FlagTexts FlagTextsOf(const GridColumnDef& column) {
    const std::size_t semicolon = column.flagTexts.find(';');
    const std::string_view set = column.flagTexts.substr(0, semicolon);
    const std::string_view clear = semicolon == std::string_view::npos ? "" : column.flagTexts.substr(semicolon + 1);
    return {chain(set).BlanksTrimm(), chain(clear).BlanksTrimm()};
}

std::int32_t ReadInt(const GridColumnDef& column, std::span<const char> record) {
    std::int32_t value = 0;
    // Copied bytewise because the offset need not be aligned for an integer. Four bytes are read
    // whatever column.size says, so the definition must give the field that size.
    std::memcpy(&value, record.data() + column.offset, sizeof value);
    return value;
}

}  // namespace

chain FormatGridField(const GridColumnDef& column, std::span<const char> record) {
    if (column.offset + column.size > std::ssize(record)) {
        return {};
    }
    if (column.type == GridFieldType::Text) {
        const char* field = record.data() + column.offset;
        // A text that fills its field may have no terminating zero, so the length is bounded by
        // the field size.
        return std::string_view(field, strnlen(field, column.size));
    }
    const std::int32_t value = ReadInt(column, record);
    if (column.flagTexts.empty()) {
        return fmt::format("{}", value);
    }
    FlagTexts texts = FlagTextsOf(column);
    return value != 0 ? texts.set : texts.clear;
}

bool SetGridFieldText(const GridColumnDef& column, std::string_view text, std::span<char> record) {
    if (column.offset + column.size > std::ssize(record)) {
        return false;
    }
    char* field = record.data() + column.offset;
    if (column.type == GridFieldType::Text) {
        if (std::ssize(text) > GridFieldMaxLength(column)) {
            return false;
        }
        // Zeroing the whole field first leaves nothing of a longer old text behind the new one.
        std::memset(field, 0, column.size);
        std::memcpy(field, text.data(), text.size());
        return true;
    }
    std::int32_t value = 0;
    const chain trimmed = chain(text).BlanksTrimm();
    const std::string_view digits = trimmed.View();
    if (const FlagTexts texts = FlagTextsOf(column);
        !column.flagTexts.empty() && (digits == texts.set || digits == texts.clear)) {
        // When the set text is itself empty, an empty input means 0. A flag column also takes
        // plain numbers, and any value but 0 then shows the set text.
        value = digits == texts.set && !texts.set.IsEmpty() ? 1 : 0;
    } else if (!digits.empty()) {
        // from_chars() takes a minus sign but no plus, so a leading plus is skipped.
        const std::size_t start = digits.front() == '+' ? 1 : 0;
        const auto [rest, error] = std::from_chars(digits.data() + start, digits.data() + digits.size(), value);
        // The whole text must be a number in range: "12a" stops before the end and is refused. An
        // empty text never gets here and stores 0.
        if (error != std::errc() || rest != digits.data() + digits.size()) {
            return false;
        }
    }
    std::memcpy(field, &value, sizeof value);
    return true;
}
