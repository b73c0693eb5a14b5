/*
 * Classifies the records of a file by their name in column 13, or in 13 and 14 for sums. One
 * constant table ties each name to its code and its kind of element, and two lookup arrays are
 * computed from it at compile time. CodeOf turns a line into a code, and the other functions
 * answer questions about that code: its element, its text store, or whether it is a header record,
 * text or supplement. RecordNumber also needs the line, from which it reads the number. Nothing
 * here keeps state, so the calls may come in any order.
 */
#include "onorm/lines/reader_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "onorm/lines/line.h"

namespace onorm::record_kinds {

namespace {

// One row per record. Both arrays below follow from the rows, but the predicates further down name
// their codes by hand and must be kept in step.
struct RecordKind {
    std::string_view name;  // column 13, and column 14 for the sums
    std::uint32_t code;
    ElementKind element;  // None for the header records
};

// The sums are listed under the element they total: T under service groups, U under upper groups,
// V under main groups and W under the whole.
constexpr RecordKind kRecords[] = {
    {"0", LineCode::Text0, ElementKind::None},       {"1", LineCode::Text1, ElementKind::None},
    {"2", LineCode::Text2, ElementKind::None},       {"3", LineCode::Text3, ElementKind::None},
    {"A", LineCode::A, ElementKind::None},           {"B", LineCode::B, ElementKind::None},
    {"C", LineCode::C, ElementKind::None},           {"X", LineCode::X, ElementKind::None},
    {"Z", LineCode::Z, ElementKind::None},           {"D", LineCode::D, ElementKind::MainGroup},
    {"E", LineCode::E, ElementKind::UpperGroup},     {"F", LineCode::F, ElementKind::ServiceGroup},
    {"G", LineCode::G, ElementKind::ServiceGroup},   {"H", LineCode::H, ElementKind::SubGroup1},
    {"I", LineCode::I, ElementKind::SubGroup1},      {"J", LineCode::J, ElementKind::SubGroup2},
    {"K", LineCode::K, ElementKind::SubGroup2},      {"L", LineCode::L, ElementKind::BaseText},
    {"M", LineCode::M, ElementKind::BaseText},       {"N", LineCode::N, ElementKind::Position},
    {"O", LineCode::O, ElementKind::Position},       {"P", LineCode::P, ElementKind::Position},
    {"Q", LineCode::Q, ElementKind::Position},       {"R", LineCode::R, ElementKind::Position},
    {"S", LineCode::S, ElementKind::Position},       {"T1", LineCode::T1, ElementKind::ServiceGroup},
    {"T2", LineCode::T2, ElementKind::ServiceGroup}, {"U1", LineCode::U1, ElementKind::UpperGroup},
    {"U2", LineCode::U2, ElementKind::UpperGroup},   {"V1", LineCode::V1, ElementKind::MainGroup},
    {"V2", LineCode::V2, ElementKind::MainGroup},    {"W1", LineCode::W1, ElementKind::LvTotal},
    {"W2", LineCode::W2, ElementKind::LvTotal},
};

// The code of each record of a one-letter name, by its letter; 0 for the letters of the sums and of no record.
constexpr auto kCodeByLetter = [] {
    std::array<std::uint32_t, 256> codes{};
    for (const RecordKind& kind : kRecords) {
        // T1 and T2 would share the slot of 'T', so two-letter names stay out and CodeOf searches
        // for them.
        if (kind.name.size() == 1) {
            codes[static_cast<unsigned char>(kind.name.front())] = kind.code;
        }
    }
    return codes;
}();

// The element of each body record, by the bit of its code; the header records have a bit of their own besides.
constexpr auto kElementByBit = [] {
    std::array<ElementKind, 32> kinds{};
    for (const RecordKind& kind : kRecords) {
        if (std::has_single_bit(kind.code)) {
            // The position of the single set bit is the index: a code of 8 goes into slot 3.
            kinds[std::countr_zero(kind.code)] = kind.element;
        }
    }
    return kinds;
}();

}  // namespace

// The line must have at least 13 characters, as the access below is unchecked. An unknown name
// gives 0; so does "T3", or a 'T' that ends the line.
std::uint32_t CodeOf(std::string_view line) {
    const char letter = line[12];
    if (letter < 'T' || letter > 'W') {
        // Without the cast a byte above 127 could become a negative index where char is signed.
        return kCodeByLetter[static_cast<unsigned char>(letter)];
    }
    const std::string_view name = line.substr(12, 2);
    const auto found = std::ranges::find(kRecords, name, &RecordKind::name);
    return found != std::end(kRecords) ? found->code : 0;
}

// Codes of one bit are looked up directly, the others are searched for. 0 and a union of several
// codes match no row and give None.
ElementKind ElementOf(std::uint32_t code) {
    if (std::has_single_bit(code)) {
        return kElementByBit[std::countr_zero(code)];
    }
    const auto found = std::ranges::find(kRecords, code, &RecordKind::code);
    return found != std::end(kRecords) ? found->element : ElementKind::None;
}

bool TellsKind(std::uint32_t code) {
    return code == LineCode::Text0 || code == LineCode::A || code == LineCode::B;
}

bool IsHeaderRecord(std::uint32_t code) {
    return (code & LineCode::HeaderRecord) != 0;
}

bool IsSupplement(std::uint32_t code) {
    return code == LineCode::Q || code == LineCode::R;
}

bool IsHeaderText(std::uint32_t code) {
    return code == LineCode::Text0 || code == LineCode::Text1 || code == LineCode::Text2 || code == LineCode::Text3 ||
           code == LineCode::C;
}

bool IsElementText(std::uint32_t code) {
    return code == LineCode::G || code == LineCode::I || code == LineCode::K || code == LineCode::L ||
           code == LineCode::M || code == LineCode::O || code == LineCode::P;
}

// All codes but M and P fall to the first store, even those that are no text, so the caller has to
// pass text codes only.
TextKind StoreOf(std::uint32_t code) {
    return code == LineCode::M || code == LineCode::P ? TextKind::Second : TextKind::First;
}

// Reads the number of a text line or supplement, 0 if it has none or the record is of another
// kind. Characters that are no digits are skipped, so " 12" and "1 2" both give 12, and a written
// 0 cannot be told from a missing number.
int RecordNumber(std::string_view text, std::uint32_t code) {
    const auto digits = [&](std::size_t first, std::size_t count) {
        // Columns count from 1. A line that ends before the field gives an empty view, and so 0,
        // where substr would throw.
        const std::string_view field = first <= text.size() ? text.substr(first - 1, count) : std::string_view();
        int value = 0;
        for (const char c : field) {
            value = c >= '0' && c <= '9' ? value * 10 + (c - '0') : value;
        }
        return value;
    };
    if (IsElementText(code) || IsHeaderText(code)) {
        return digits(kLineNumberColumns.first, kLineNumberColumns.Width());
    }
    // The same columns 14 and 15 from which ParseElementLine takes the number of a supplement.
    return IsSupplement(code) ? digits(14, 2) : 0;
}

}  // namespace onorm::record_kinds
